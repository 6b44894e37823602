// The definition lists that classify students: the class list and the student-group list
// ("Grup Tanım"), and the objectives list ("Amaç ve Kazanımlar"). Logic only.
//
// "Grup Tanım" serves two tables. The main window's command "Grup Tanımı" opens it for the class
// list (GRUPTANIM); any other command, such as the student card's group button opening the screen
// by its caption (or with studentGroupsCommand()), opens it for the student groups
// (KURAGRUPTANIM). An OperationKind hand-over of "KURAGRUPTANIM" or "GRUPTANIM" decides outright.
#pragma once

#include "shell/commands.h"
#include "shell/recordlogic.h"

#include <QStringList>

namespace students {

enum class GroupList {
    Classes,        // GRUPTANIM.GRUPAD, compared with KART.GRUBU by the lists' "Kat Sınıf" filter
    StudentGroups,  // KURAGRUPTANIM.KURAAD, stored in KART.OZEL_KODU3
};

QString groupListScreen();       // "Grup Tanım"
QString objectivesScreen();      // "Amaç ve Kazanımlar"
QString studentGroupsKind();     // the OperationKind hand-over that asks for KURAGRUPTANIM

// The command the student card runs to edit the student groups.
shell::Command studentGroupsCommand();
// Which table a "Grup Tanım" command is for (see above).
GroupList groupListOf(const shell::Command &command);

// Plain record screen over GRUPTANIM or KURAGRUPTANIM.
class GroupListLogic : public shell::RecordLogic {
public:
    GroupListLogic(db::Connection &conn, session::Prompt &prompt, GroupList list);
    GroupList list() const { return m_list; }
    // GRUPAD or KURAAD: the column behind "Adı".
    QString nameColumn() const;
    // The id column's heading differs between the two screens.
    QString idCaption() const;

private:
    GroupList m_list;
};

// Plain record screen over PDEGERLENDIRME.
class ObjectivesLogic : public shell::RecordLogic {
public:
    ObjectivesLogic(db::Connection &conn, session::Prompt &prompt);
    // The drop-downs' values, each list starting with the empty choice.
    static QStringList ageBands();    // "Aylık" -> GRUP1
    static QStringList areas();       // "Alan" -> GRUP2
    static QStringList objectives();  // "Amaç" -> AMAC
};

}  // namespace students
