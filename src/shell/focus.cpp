#include "focus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace shell {

namespace {

// A grid's viewport or an open cell editor: Enter there belongs to the grid, which stores the cell
// and moves on itself. Moving the focus away from an editor makes the grid store it in the middle
// of the move, and a refused value then closed the editor under the grid's feet.
bool insideItemView(const QWidget *w)
{
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

}  // namespace

bool FocusNextOnEnter(QWidget *form, int key)
{
    if (!form || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    QWidget *current = QApplication::focusWidget();
    if (!current || !form->isAncestorOf(current)) {
        current = form;
    }
    if (insideItemView(current))
        return false;
    QWidget *next = current->nextInFocusChain();
    // The parts of the current control (the line edit of an editable drop-down hands its focus
    // back to the drop-down) are no next field.
    while (next && next != current && (!next->isEnabled() || !next->isVisible() || !(next->focusPolicy() & Qt::TabFocus)
                                       || !form->isAncestorOf(next) || current->isAncestorOf(next)))
        next = next->nextInFocusChain();
    if (next && next != current)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

EnterMovesFocus::EnterMovesFocus(QWidget *form) : QObject(form), m_form(form) {}

void EnterMovesFocus::install(QWidget *form)
{
    auto *filter = new EnterMovesFocus(form);
    const auto children = form->findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(filter);
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (qobject_cast<QTextEdit *>(watched) || qobject_cast<QPlainTextEdit *>(watched)
        || qobject_cast<QAbstractButton *>(watched) || qobject_cast<QAbstractItemView *>(watched))
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->property("velmoraOwnEnter").toBool() || insideItemView(w))
        return false;
    return FocusNextOnEnter(m_form, key->key());
}

}  // namespace shell
