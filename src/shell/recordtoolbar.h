// The record commands' tool bar and the binding of edit controls to the current row.
#pragma once

#include "recordbinder.h"

#include <QHash>
#include <QSet>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QToolBar>

#include <functional>
#include <utility>

class QAction;
class QMenu;
class QToolButton;

namespace session {
class Prompt;
}

namespace shell {

class RecordLogic;

// The two caption sets of the record commands; a screen shows one caption of each pair.
// Entry: the long navigation captions with the short "Kaydet", "Sil", "Çıkış" of the entry screens.
enum class CaptionSet { Short, Long, Entry };

struct RecordCaptions {
    QString first, previous, next, last, newRecord, save, remove, exit;
    static RecordCaptions of(CaptionSet set);
};

// The record commands of the tool bar, for a screen that runs one of them its own way.
enum class RecordCommand { First, Previous, Next, Last, New, Save, Delete, Exit };

class RecordBinder;

class RecordToolBar : public QToolBar {
    Q_OBJECT
public:
    RecordToolBar(RecordLogic &logic, RecordBinder &binder, const RecordCaptions &captions, QWidget *parent = nullptr);
    // For a screen without bound editors (an entry grid that shows the current row itself).
    RecordToolBar(RecordLogic &logic, const RecordCaptions &captions, QWidget *parent = nullptr);
    // A tool bar of a screen's own commands only (a statement window has no record to move
    // through); every command shows a database error through `prompt`.
    explicit RecordToolBar(session::Prompt &prompt, QWidget *parent = nullptr);

    // The command (of the bar or of one of its drop-downs) with this caption; null if none.
    QAction *action(const QString &caption) const;

    // What a record command runs instead of the logic's own; an entry grid, for example, posts
    // its open cell and moves its cursor. Errors are shown as for the standard commands.
    void replace(RecordCommand command, const std::function<void()> &run);
    // A command of the screen, after the record commands and before the exit (or, with `menu`,
    // an entry of that drop-down). Runs like the record commands: a database error is shown
    // through the prompt, then the screen shows the current row.
    QAction *addCommand(const QString &caption, const std::function<void()> &run, QMenu *menu = nullptr);
    // The same, placed before the command captioned `before` (among the record commands).
    QAction *insertCommand(const QString &before, const QString &caption, const std::function<void()> &run);
    // A drop-down button in the same place; its entries come from addCommand(..., menu).
    QMenu *addMenu(const QString &caption);
    using MenuItem = std::pair<QString, std::function<void()>>;
    // A drop-down with its entries at once (each also found by action()).
    QToolButton *addDropDown(const QString &caption, const QList<MenuItem> &items);

signals:
    void exitRequested();
    // After any command: the screen shows the (new) current row.
    void moved();

private:
    void addRecordCommand(RecordCommand command, const QString &caption, std::function<void()> run);
    QAction *makeAction(const QString &caption, QMenu *menu, QAction *before = nullptr);
    void runCommand(QAction *action);
    session::Prompt &m_prompt;
    RecordLogic *m_logic = nullptr;
    RecordBinder *m_binder = nullptr;
    QSet<QAction *> m_editorsChecked;  // the moves, "Yeni" and "Kaydet"
    QHash<QString, QAction *> m_actions;
    QMap<RecordCommand, QAction *> m_commands;
    QHash<QAction *, std::function<void()>> m_runs;
    QAction *m_exitSeparator = nullptr;
};

}  // namespace shell
