// "Gider Grup Tanım" and "Gelir Grup Tanım": one definition list over GIDERGRUPTANIM or
// GELIRGRUPTANIM, whose names classify general rows (OZELKOD) and supplier debts.
#pragma once

#include "generalentry.h"
#include "shell/recordlogic.h"

namespace books::expenses {

QString expenseGroupsScreen();  // "Gider Grup Tanım"
QString incomeGroupsScreen();   // "Gelir Grup Tanım"

class GroupsLogic : public shell::RecordLogic {
public:
    GroupsLogic(db::Connection &conn, session::Prompt &prompt, GeneralKind kind);
    GeneralKind kind() const { return m_kind; }
    QString title() const;

private:
    GeneralKind m_kind;
};

}  // namespace books::expenses
