// The record commands' tool bar and the binding of edit controls to the current row.
#pragma once

#include "recordbinder.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QToolBar>
#include <functional>
#include <utility>

class QAction;
class QToolButton;

namespace session {
class Prompt;
}

namespace shell {

class RecordLogic;

// The two caption sets of the record commands; a screen shows one caption of each pair.
enum class CaptionSet { Short, Long };

struct RecordCaptions {
    QString first, previous, next, last, newRecord, save, remove, exit;
    static RecordCaptions of(CaptionSet set);
};

class RecordBinder;

class RecordToolBar : public QToolBar {
    Q_OBJECT
public:
    RecordToolBar(RecordLogic &logic, RecordBinder &binder, const RecordCaptions &captions, QWidget *parent = nullptr);
    // A tool bar of a screen's own commands only (a statement window has no record to move
    // through); every command shows a database error through `prompt`.
    explicit RecordToolBar(session::Prompt &prompt, QWidget *parent = nullptr);
    QAction *action(const QString &caption) const;

    // A command of the screen's own, after those already there.
    QAction *addCommand(const QString &caption, const std::function<void()> &run);
    using MenuItem = std::pair<QString, std::function<void()>>;
    // A drop-down button: its caption opens the menu of its items (each also found by action()).
    QToolButton *addDropDown(const QString &caption, const QList<MenuItem> &items);

signals:
    void exitRequested();
    // After any command: the screen shows the (new) current row.
    void moved();

private:
    void add(const QString &caption, const std::function<void()> &run);
    void runCommand(const std::function<void()> &run);
    session::Prompt &m_prompt;
    RecordLogic *m_logic = nullptr;
    RecordBinder *m_binder = nullptr;
    QHash<QString, QAction *> m_actions;
};

}  // namespace shell
