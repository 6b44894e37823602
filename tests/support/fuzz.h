// Seeded random typing over a screen, as a hurried user types: digits, Turkish letters, long runs
// of nines, Enter, Tab, select-all, deletions and now and then the screen's save command. Every
// message box and pop-up on the way is closed; the test is that the screen survives it.
#pragma once

#include "support/typing.h"

#include <QAction>
#include <QDialog>
#include <QRandomGenerator>
#include <functional>

namespace testing_support {

class RandomTyping {
public:
    // `save` runs the screen's save command; it may be empty.
    RandomTyping(QDialog *screen, std::function<void()> save = {}) : m_screen(screen), m_save(std::move(save))
    {
        // A pop-up the typing opens (a lookup, a calendar, a second screen) is closed like a box.
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog != m_screen && !qobject_cast<QMessageBox *>(dialog))
                dialog->reject();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        m_closer.start(15);
    }

    void run(quint32 seed, int keys)
    {
        QRandomGenerator random(seed);
        static const QString letters = QString::fromUtf8("abcçdefgğhıijklmnoöprsştuüvyzİIŞĞÜÖÇ0123456789.,-/ ");
        for (int i = 0; i < keys && m_screen->isVisible(); ++i) {
            QWidget *target = QApplication::focusWidget();
            if (!target || target->window() != m_screen)
                target = m_screen;
            const int pick = random.bounded(100);
            if (pick < 15)
                QTest::keyClick(target, Qt::Key_Return);
            else if (pick < 20)
                QTest::keyClick(target, Qt::Key_Tab);
            else if (pick < 23)
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            else if (pick < 26)
                QTest::keyClick(target, random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete);
            else if (pick < 28)
                typeText(target, QString(120, QLatin1Char('9')));
            else if (pick < 30 && m_save)
                m_save();
            else if (pick < 31)
                QTest::keyClick(target, Qt::Key_F4);
            else
                typeText(target, QString(letters[random.bounded(int(letters.size()))]));
            QApplication::processEvents();
        }
    }

private:
    QDialog *m_screen;
    std::function<void()> m_save;
    MessageBoxCloser m_boxes;
    QTimer m_closer;
};

}  // namespace testing_support
