// Screens by caption: each subsystem registers the screens it has built; the main window opens
// them, and shows the commands of screens not built yet as disabled.
#pragma once

#include "commands.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
class Settings;
}

namespace shell {

struct ScreenContext {
    db::Connection &conn;
    session::Session &session;
    session::Settings &settings;
    session::Prompt &prompt;
    QWidget *parent;
};

// Creates the screen, shows it modally and releases it when it closes.
using ScreenFactory = std::function<void(ScreenContext &, const Command &)>;

class ScreenRegistry {
public:
    static ScreenRegistry &instance();
    void add(const QString &caption, ScreenFactory factory);
    bool has(const QString &caption) const { return m_factories.contains(caption); }
    // False when no screen of that caption is built.
    bool open(const QString &caption, ScreenContext &context, const Command &command) const;

private:
    QMap<QString, ScreenFactory> m_factories;
};

// The items of a screen's drop-down, read as it opens: a database error is told through `prompt`
// and the drop-down stays empty, so the screen still opens.
QStringList choicesOrNone(session::Prompt &prompt, const std::function<QStringList()> &load);

}  // namespace shell
