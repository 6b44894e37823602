/*
 * Shows the program's messages and questions as modal Qt boxes under one common title.
 * WidgetPrompt opens the boxes and waits for the answer; BusyAwarePrompt holds another prompt and
 * hides the busy window before handing each call on to it.
 */
#include "widgetprompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace shell {

namespace {

const QString Title = QStringLiteral("Velmora Anaokulu ve Kreş Yönetim Programı");

// Without a parent of its own a box belongs to the active window, if there is one.
QWidget *parentOr(QWidget *w) { return w ? w : QApplication::activeWindow(); }

}  // namespace

void WidgetPrompt::information(const QString &text)
{
    QMessageBox::information(parentOr(m_parent), Title, text, QMessageBox::Yes);
}

void WidgetPrompt::warning(const QString &text) { QMessageBox::warning(parentOr(m_parent), Title, text, QMessageBox::Ok); }

void WidgetPrompt::error(const QString &text) { QMessageBox::critical(parentOr(m_parent), Title, text, QMessageBox::Ok); }

void WidgetPrompt::message(const QString &text)
{
    // Built by hand because the static QMessageBox calls each bring their icon.
    QMessageBox box(QMessageBox::NoIcon, Title, text, QMessageBox::Ok, parentOr(m_parent));
    box.exec();
}

bool WidgetPrompt::confirm(const QString &text)
{
    // No is the default button, so a hasty Enter does not confirm.
    return QMessageBox::warning(parentOr(m_parent), Title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

bool WidgetPrompt::textInput(const QString &title, const QString &label, QString &value)
{
    bool ok = false;
    // `value` is both the starting text and the result; cancelling leaves it unchanged.
    const QString text = QInputDialog::getText(parentOr(m_parent), title, label, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

void BusyAwarePrompt::endBusy()
{
    // The QPointer turns null once the window is deleted.
    if (m_busy)
        m_busy->hide();
}

void BusyAwarePrompt::information(const QString &text)
{
    endBusy();
    m_inner.information(text);
}

void BusyAwarePrompt::warning(const QString &text)
{
    endBusy();
    m_inner.warning(text);
}

void BusyAwarePrompt::error(const QString &text)
{
    endBusy();
    m_inner.error(text);
}

void BusyAwarePrompt::message(const QString &text)
{
    endBusy();
    m_inner.message(text);
}

bool BusyAwarePrompt::confirm(const QString &text)
{
    endBusy();
    return m_inner.confirm(text);
}

bool BusyAwarePrompt::textInput(const QString &title, const QString &label, QString &value)
{
    endBusy();
    return m_inner.textInput(title, label, value);
}

}  // namespace shell
