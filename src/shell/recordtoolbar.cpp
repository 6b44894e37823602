#include "recordtoolbar.h"

#include "commandlook.h"

#include "pictures.h"
#include "recordlogic.h"
#include "widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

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
    : QToolBar(parent), m_prompt(logic.prompt()), m_logic(&logic), m_binder(&binder)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    add(c.first, [this] { m_logic->first(); });
    add(c.previous, [this] { m_logic->previous(); });
    add(c.next, [this] { m_logic->next(); });
    add(c.last, [this] { m_logic->last(); });
    addSeparator();
    add(c.newRecord, [this] { m_logic->newRecord(); });
    add(c.save, [this] { m_logic->save(); });
    add(c.remove, [this] { m_logic->deleteRecord(); });
    addSeparator();
    QAction *exit = addAction(c.exit);
    decorate(exit, ToolCommand::Exit);
    m_actions.insert(c.exit, exit);
    connect(exit, &QAction::triggered, this, [this] {
        m_logic->discard();
        emit exitRequested();
    });
}

RecordToolBar::RecordToolBar(session::Prompt &prompt, QWidget *parent) : QToolBar(parent), m_prompt(prompt)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

QAction *RecordToolBar::addCommand(const QString &caption, const std::function<void()> &run)
{
    add(caption, run);
    return m_actions.value(caption);
}

QToolButton *RecordToolBar::addDropDown(const QString &caption, const QList<MenuItem> &items)
{
    auto *menu = new QMenu(this);
    for (const MenuItem &item : items) {
        QAction *a = menu->addAction(item.first);
        m_actions.insert(item.first, a);
        const std::function<void()> run = item.second;
        connect(a, &QAction::triggered, this, [this, run] { runCommand(run); });
    }
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *a = addWidget(button);
    m_actions.insert(caption, a);
    return button;
}

void RecordToolBar::add(const QString &caption, const std::function<void()> &run)
{
    QAction *a = addAction(caption);
    decorate(a, caption);
    m_actions.insert(caption, a);
    connect(a, &QAction::triggered, this, [this, run] { runCommand(run); });
}

void RecordToolBar::runCommand(const std::function<void()> &run)
{
    runShowingErrors(m_prompt, run);
    if (m_binder)
        m_binder->load();
    emit moved();
}

QAction *RecordToolBar::action(const QString &caption) const { return m_actions.value(caption); }

}  // namespace shell
