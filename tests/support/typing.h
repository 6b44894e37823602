// Typing into screens as a user does: into grid cells, through the real message boxes.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace testing_support {

// Answers the real message boxes a test opens: each one's text is kept and the box closed with
// its default button, so a screen runs through its own prompts.
class MessageBoxCloser {
public:
    MessageBoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                // The offscreen platform gives the window under the box no activation back.
                QPointer<QWidget> under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
                box->done(box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::Ok);
                QTimer::singleShot(0, [under] {
                    if (under)
                        QApplication::setActiveWindow(under);
                });
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Types `text` into `w` key by key; letters outside ASCII (ç, ğ, ı, İ, ö, ş, ü) come as a
// Turkish keyboard sends them, as text with no key code of their own.
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Types `text` into the cell `at` of `view` the way a user does: the first key opens the cell's
// editor, the rest go to the editor.
inline void typeIntoCell(QAbstractItemView *view, const QModelIndex &at, const QString &text)
{
    view->setFocus();
    view->setCurrentIndex(at);
    QTest::keyClicks(view, text.left(1));
    typeText(QApplication::focusWidget(), text.mid(1));
}

}  // namespace testing_support
