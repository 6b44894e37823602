// What a screen under test is opened with: a session on the school "1", settings whose data
// folder is the test database's, a recording prompt, and the context that hands them over.
#pragma once

#include "session/session.h"
#include "session/settings.h"
#include "shell/screens.h"
#include "support/fakeprompt.h"
#include "support/testdb.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace testing_support {

struct ScreenSetup {
    explicit ScreenSetup(TestDatabase &db)
        : settings(std::make_unique<session::Settings>(db.dir() + QStringLiteral("/velmora.ini"))),
          ctx(std::make_unique<shell::ScreenContext>(shell::ScreenContext{db.conn(), session, *settings, prompt, nullptr}))
    {
        settings->setValue(QStringLiteral("DataFolder"), db.dir());
        session.ActiveSchoolCode = QStringLiteral("1");
    }
    session::Session session;
    std::unique_ptr<session::Settings> settings;
    FakePrompt prompt;
    std::unique_ptr<shell::ScreenContext> ctx;
};

// Shows the window as the active one, as a user would have it.
inline void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

}  // namespace testing_support
