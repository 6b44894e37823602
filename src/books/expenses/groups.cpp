#include "groups.h"

namespace books::expenses {

namespace {

shell::RecordTable groupTable(GeneralKind kind)
{
    shell::RecordTable t;
    t.table = kind == GeneralKind::Expense ? QStringLiteral("GIDERGRUPTANIM") : QStringLiteral("GELIRGRUPTANIM");
    t.variant = shell::RecordVariant::Plain;
    return t;
}

}  // namespace

QString expenseGroupsScreen() { return QStringLiteral("Gider Grup Tanım"); }
QString incomeGroupsScreen() { return QStringLiteral("Gelir Grup Tanım"); }

// Renaming or deleting a group leaves the rows that carry its old name as they are.
GroupsLogic::GroupsLogic(db::Connection &conn, session::Prompt &prompt, GeneralKind kind)
    : RecordLogic(conn, prompt, groupTable(kind)), m_kind(kind)
{
}

QString GroupsLogic::title() const { return m_kind == GeneralKind::Expense ? expenseGroupsScreen() : incomeGroupsScreen(); }

}  // namespace books::expenses
