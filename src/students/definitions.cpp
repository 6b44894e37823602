/*
 * Picks which definition table a list screen edits and supplies the names and choices that screen
 * needs. A command goes through groupListOf(), whose result is passed to the GroupListLogic
 * constructor; that one value then settles the table, the name column and the id caption. Both
 * logic classes hand a plain table keyed by SIRA to RecordLogic and keep no rows of their own
 * here. The choice lists of ObjectivesLogic are static, so they can be read without a connection.
 */
#include "definitions.h"

namespace students {

namespace {

shell::RecordTable plainTable(const QString &table)
{
    shell::RecordTable t;
    t.table = table;
    t.keyColumn = QStringLiteral("SIRA");
    t.variant = shell::RecordVariant::Plain;
    return t;
}

}  // namespace

QString groupListScreen() { return QStringLiteral("Grup Tanım"); }
QString objectivesScreen() { return QStringLiteral("Amaç ve Kazanımlar"); }
QString studentGroupsKind() { return QStringLiteral("KURAGRUPTANIM"); }

shell::Command studentGroupsCommand()
{
    shell::Command c;
    c.caption = groupListScreen();
    c.screen = groupListScreen();
    c.handovers = {{QStringLiteral("OperationKind"), studentGroupsKind()}};
    return c;
}

// The first hand-over with a known OperationKind value ends the search. An OperationKind with some
// other value is passed over, and the caption decides in the end.
GroupList groupListOf(const shell::Command &command)
{
    for (const shell::Handover &h : command.handovers)
        if (h.field == QLatin1String("OperationKind")) {
            if (h.value == studentGroupsKind())
                return GroupList::StudentGroups;
            if (h.value == QLatin1String("GRUPTANIM"))
                return GroupList::Classes;
        }
    // The main window's command edits the class list; the card's group button, which opens the
    // screen by its own caption, edits the student groups.
    const shell::Command *menu = shell::findCommand(command.caption);
    // A caption that findCommand() does not know gives null, which counts as the student groups.
    return menu && menu->screen == groupListScreen() ? GroupList::Classes : GroupList::StudentGroups;
}

// The base needs its table before m_list exists, so the choice is made from the argument; m_list
// keeps it for nameColumn() and idCaption().
GroupListLogic::GroupListLogic(db::Connection &conn, session::Prompt &prompt, GroupList list)
    : RecordLogic(conn, prompt,
                  plainTable(list == GroupList::Classes ? QStringLiteral("GRUPTANIM") : QStringLiteral("KURAGRUPTANIM"))),
      m_list(list)
{
}

QString GroupListLogic::nameColumn() const
{
    return m_list == GroupList::Classes ? QStringLiteral("GRUPAD") : QStringLiteral("KURAAD");
}

QString GroupListLogic::idCaption() const
{
    return m_list == GroupList::Classes ? QStringLiteral("Sıra no") : QStringLiteral("Sıra No");
}

ObjectivesLogic::ObjectivesLogic(db::Connection &conn, session::Prompt &prompt)
    : RecordLogic(conn, prompt, plainTable(QStringLiteral("PDEGERLENDIRME")))
{
}

QStringList ObjectivesLogic::ageBands()
{
    return {QString(), QStringLiteral("36-48 Aylık"), QStringLiteral("48-60 Aylık"), QStringLiteral("60-72 Aylık")};
}

QStringList ObjectivesLogic::areas()
{
    return {QString(),
            QStringLiteral("Psikomotor Alan"),
            QStringLiteral("Sosyal Duygusal Alan"),
            QStringLiteral("Dil Alan"),
            QStringLiteral("Bilişsel Alan"),
            QStringLiteral("Öz Bakım Becerileri")};
}

QStringList ObjectivesLogic::objectives()
{
    return {QString(),          QStringLiteral("Amaç 1"), QStringLiteral("Amaç 2"),
            QStringLiteral("Amaç 3"), QStringLiteral("Amaç 4"), QStringLiteral("Amaç 5")};
}

}  // namespace students
