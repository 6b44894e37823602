// The record commands' tool bar and the binding of edit controls to the current row.
#pragma once

#include "recordbinder.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QToolBar>
#include <functional>

class QAction;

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
    QAction *action(const QString &caption) const;
    // Gives the command `caption` another action (a screen that stores its new row at once, or
    // saves more than the row); it still shows the row afterwards and reports a database error.
    void setCommand(const QString &caption, const std::function<void()> &run);

signals:
    void exitRequested();
    // After any command: the screen shows the (new) current row.
    void moved();

private:
    void add(const QString &caption, const std::function<void()> &run);
    void connectCommand(QAction *action, const std::function<void()> &run);
    RecordLogic &m_logic;
    RecordBinder &m_binder;
    QHash<QString, QAction *> m_actions;
};

}  // namespace shell
