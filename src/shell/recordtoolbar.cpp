/*
 * Builds a tool bar whose buttons run record commands, or a screen's own commands, through one
 * shared path. Actions are found by caption in m_actions and by command in m_commands, while
 * m_runs holds the function each one executes. A triggered action goes to runCommand(), which may
 * first check the open editors, then runs the function with errors shown, reloads the binder if
 * there is one and emits moved(). Exit has its own handler outside that path. Screens change the
 * bar afterwards with replace(), addCommand(), insertCommand() and the drop-down methods.
 */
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

#include <utility>

namespace shell {

RecordCaptions RecordCaptions::of(CaptionSet set)
{
    if (set == CaptionSet::Short)
        return {QStringLiteral("İlk"), QStringLiteral("Önce"), QStringLiteral("Sonra"), QStringLiteral("Son"),
                QStringLiteral("Yeni"), QStringLiteral("Kaydet"), QStringLiteral("Sil"), QStringLiteral("Çıkış")};
    if (set == CaptionSet::Entry)
        return {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                QStringLiteral("Son Kayıt"),  QStringLiteral("Yeni Kayıt"),   QStringLiteral("Kaydet"),
                QStringLiteral("Sil"),        QStringLiteral("Çıkış")};
    return {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
            QStringLiteral("Son Kayıt"), QStringLiteral("Yeni Kayıt"), QStringLiteral("Bilgileri Kaydet"),
            QStringLiteral("Kayıt Sil"), QStringLiteral("Kapat")};
}

RecordToolBar::RecordToolBar(RecordLogic &logic, RecordBinder &binder, const RecordCaptions &c, QWidget *parent)
    : RecordToolBar(logic, c, parent)
{
    // The delegated constructor has already wired the commands, which is fine because m_binder is
    // read only when one is triggered.
    m_binder = &binder;
}

RecordToolBar::RecordToolBar(RecordLogic &logic, const RecordCaptions &c, QWidget *parent)
    : QToolBar(parent), m_prompt(logic.prompt()), m_logic(&logic)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    addRecordCommand(RecordCommand::First, c.first, [this] { m_logic->first(); });
    addRecordCommand(RecordCommand::Previous, c.previous, [this] { m_logic->previous(); });
    addRecordCommand(RecordCommand::Next, c.next, [this] { m_logic->next(); });
    addRecordCommand(RecordCommand::Last, c.last, [this] { m_logic->last(); });
    addSeparator();
    addRecordCommand(RecordCommand::New, c.newRecord, [this] { m_logic->newRecord(); });
    addRecordCommand(RecordCommand::Save, c.save, [this] { m_logic->save(); });
    // Saving, or leaving the row (which posts it), would store the value a box showed before a
    // text it refuses (an impossible date): such a box is told first, a screen's own run or not.
    for (const RecordCommand command : {RecordCommand::First, RecordCommand::Previous, RecordCommand::Next, RecordCommand::Last,
                                  RecordCommand::New, RecordCommand::Save})
        m_editorsChecked.insert(m_commands.value(command));
    // Added after the loop and left out of m_editorsChecked: a refused text in a box does not hold
    // up a deletion.
    addRecordCommand(RecordCommand::Delete, c.remove, [this] { m_logic->deleteRecord(); });
    m_exitSeparator = addSeparator();
    QAction *exit = addAction(c.exit);
    decorate(exit, ToolCommand::Exit);
    m_actions.insert(c.exit, exit);
    m_commands.insert(RecordCommand::Exit, exit);
    connect(exit, &QAction::triggered, this, [this, exit] {
        // Exit has an entry in m_runs only after replace(). Such a function takes over entirely:
        // the handler then neither discards the edits nor emits exitRequested().
        if (const auto own = m_runs.value(exit)) {
            runShowingErrors(m_prompt, own);
            return;
        }
        m_logic->discard();
        emit exitRequested();
    });
}

// Here m_logic, m_binder and m_exitSeparator stay null, so added commands simply go to the end of
// the bar.
RecordToolBar::RecordToolBar(session::Prompt &prompt, QWidget *parent) : QToolBar(parent), m_prompt(prompt)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
}

void RecordToolBar::addRecordCommand(RecordCommand command, const QString &caption, std::function<void()> run)
{
    QAction *a = addAction(caption);
    decorate(a, caption);
    m_actions.insert(caption, a);
    m_commands.insert(command, a);
    m_runs.insert(a, std::move(run));
    // The connection captures the action, not its function, so a later replace() takes effect
    // without reconnecting.
    connect(a, &QAction::triggered, this, [this, a] { runCommand(a); });
}

void RecordToolBar::runCommand(QAction *action)
{
    // The refused text stays in its box to be mended, not replaced by the row's value.
    if (m_editorsChecked.contains(action) && !checkedEditsAccept(window()))
        return;
    runShowingErrors(m_prompt, m_runs.value(action));
    // The boxes are loaded before moved() is emitted, so its receivers find them already showing
    // the current row.
    if (m_binder)
        m_binder->load();
    emit moved();
}

void RecordToolBar::replace(RecordCommand command, const std::function<void()> &run)
{
    // A command the bar lacks is ignored. The editor check is keyed by action, so a replaced Save
    // or move still goes through it.
    if (QAction *a = m_commands.value(command))
        m_runs.insert(a, run);
}

QAction *RecordToolBar::makeAction(const QString &caption, QMenu *menu, QAction *before)
{
    auto *a = new QAction(caption, this);
    decorate(a, caption);
    // Captions are the lookup key: a second action with the same caption takes the first one's
    // place in action() and insertCommand().
    m_actions.insert(caption, a);
    if (menu)
        menu->addAction(a);
    else
        insertAction(before ? before : m_exitSeparator, a);
    return a;
}

QAction *RecordToolBar::addCommand(const QString &caption, const std::function<void()> &run, QMenu *menu)
{
    QAction *a = makeAction(caption, menu);
    m_runs.insert(a, run);
    connect(a, &QAction::triggered, this, [this, a] { runCommand(a); });
    return a;
}

QAction *RecordToolBar::insertCommand(const QString &before, const QString &caption, const std::function<void()> &run)
{
    // An unknown caption gives null here, and makeAction() then falls back to the place before the
    // exit separator.
    QAction *a = makeAction(caption, nullptr, m_actions.value(before));
    m_runs.insert(a, run);
    connect(a, &QAction::triggered, this, [this, a] { runCommand(a); });
    return a;
}

QMenu *RecordToolBar::addMenu(const QString &caption)
{
    QAction *a = makeAction(caption, nullptr);
    auto *menu = new QMenu(this);
    a->setMenu(menu);
    // The button exists only once the action is in the bar, which makeAction() has seen to. The
    // action has no function of its own, so a click anywhere on the button opens the menu.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(a)))
        button->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

QToolButton *RecordToolBar::addDropDown(const QString &caption, const QList<MenuItem> &items)
{
    QMenu *menu = addMenu(caption);
    for (const MenuItem &item : items)
        addCommand(item.first, item.second, menu);
    // Found again by caption, so no item may share the drop-down's caption; the lookup would
    // return the item's action, which has no button in the bar.
    return qobject_cast<QToolButton *>(widgetForAction(m_actions.value(caption)));
}

QAction *RecordToolBar::action(const QString &caption) const { return m_actions.value(caption); }

}  // namespace shell
