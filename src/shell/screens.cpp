#include "screens.h"

namespace shell {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &caption, ScreenFactory factory) { m_factories.insert(caption, std::move(factory)); }

bool ScreenRegistry::open(const QString &caption, ScreenContext &context, const Command &command) const
{
    const auto it = m_factories.constFind(caption);
    if (it == m_factories.cend())
        return false;
    (*it)(context, command);
    return true;
}

}  // namespace shell
