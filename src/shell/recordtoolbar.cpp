#include "recordtoolbar.h"

#include "commandlook.h"

#include "pictures.h"
#include "recordlogic.h"
#include "widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>

namespace shell {

RecordCaptions RecordCaptions::of(CaptionSet set)
{
    if (set == CaptionSet::Short)
        return {QStringLiteral("İlk"), QStringLiteral("Önce"), QStringLiteral("Sonra"), QStringLiteral("Son"),
                QStringLiteral("Yeni"), QStringLiteral("Kaydet"), QStringLiteral("Sil"), QStringLiteral("Çıkış")};
    return {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
            QStringLiteral("Son Kayıt"), QStringLiteral("Yeni Kayıt"), QStringLiteral("Bilgileri Kaydet"),
            QStringLiteral("Kayıt Sil"), QStringLiteral("Kapat")};
}

RecordToolBar::RecordToolBar(RecordLogic &logic, RecordBinder &binder, const RecordCaptions &c, QWidget *parent)
    : QToolBar(parent), m_logic(logic), m_binder(binder)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    add(c.first, [this] { m_logic.first(); });
    add(c.previous, [this] { m_logic.previous(); });
    add(c.next, [this] { m_logic.next(); });
    add(c.last, [this] { m_logic.last(); });
    addSeparator();
    add(c.newRecord, [this] { m_logic.newRecord(); });
    add(c.save, [this] { m_logic.save(); });
    add(c.remove, [this] { m_logic.deleteRecord(); });
    addSeparator();
    QAction *exit = addAction(c.exit);
    decorate(exit, ToolCommand::Exit);
    m_actions.insert(c.exit, exit);
    connect(exit, &QAction::triggered, this, [this] {
        m_logic.discard();
        emit exitRequested();
    });
}

void RecordToolBar::add(const QString &caption, const std::function<void()> &run)
{
    QAction *a = addAction(caption);
    decorate(a, caption);
    m_actions.insert(caption, a);
    connectCommand(a, run);
}

void RecordToolBar::connectCommand(QAction *action, const std::function<void()> &run)
{
    connect(action, &QAction::triggered, this, [this, run] {
        runShowingErrors(m_logic.prompt(), run);
        m_binder.load();
        emit moved();
    });
}

void RecordToolBar::setCommand(const QString &caption, const std::function<void()> &run)
{
    QAction *a = m_actions.value(caption);
    if (!a)
        return;
    disconnect(a, &QAction::triggered, this, nullptr);
    connectCommand(a, run);
}

QAction *RecordToolBar::action(const QString &caption) const { return m_actions.value(caption); }

}  // namespace shell
