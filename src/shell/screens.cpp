/*
 * Maps captions to the factories that open screens, in one registry shared by the whole process,
 * and loads drop-down choices with database errors shown instead of passed on.
 */
#include "screens.h"

#include "db/dberror.h"
#include "session/prompt.h"

namespace shell {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

// Registering a caption again replaces its earlier factory.
void ScreenRegistry::add(const QString &caption, ScreenFactory factory) { m_factories.insert(caption, std::move(factory)); }

bool ScreenRegistry::open(const QString &caption, ScreenContext &context, const Command &command) const
{
    const auto it = m_factories.constFind(caption);
    if (it == m_factories.cend())
        return false;
    (*it)(context, command);
    return true;
}

QStringList choicesOrNone(session::Prompt &prompt, const std::function<QStringList()> &load)
{
    try {
        return load();
    } catch (const db::DbError &e) {
        prompt.error(e.message());
        return {};
    }
}

}  // namespace shell
