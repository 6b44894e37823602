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
// Entry: the long navigation captions with the short "Kaydet", "Sil", "Çıkış" of the entry screens.
enum class CaptionSet { Short, Long, Entry };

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
    // A screen whose New, Save or Delete does more than the record logic's runs its own command
    // under the same caption (errors shown, the row shown again, as for the others).
    void replaceCommand(const QString &caption, const std::function<void()> &run);

signals:
    void exitRequested();
    // After any command: the screen shows the (new) current row.
    void moved();

private:
    void add(const QString &caption, const std::function<void()> &run);
    RecordLogic &m_logic;
    RecordBinder &m_binder;
    QHash<QString, QAction *> m_actions;
    QHash<QString, std::function<void()>> m_runs;
};

}  // namespace shell
