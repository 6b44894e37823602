// The student card without its widgets: the school's students, New/Save/Delete of the card
// variant, the name filter, the class tree and group list, and the hand-overs to other screens.
#pragma once

#include "shell/recordlogic.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}

namespace studentcard {

QString cardCaption();        // "Öğrenci Kayıt Ekranı"
QString savedMessage();       // after "Bilgileri Kaydet"
QString checkMessage();       // the required fields
QString saveStudentFirstMessage();

// The drop-down value lists of the card, in the order they are offered (empty first where the
// column may stay empty).
QStringList attendancePatterns();  // "Okul Şekli" NOT1
QStringList bloodGroups();         // "Kan Grubu" KABULSAYI
QStringList maritalStates();       // "Medeni Hali" MEDENIHALI
QStringList issueReasons();        // "Veriliş Nedeni" VERILISNEDENI
QStringList relations();           // "Yakınlık Derecesi" UYELIKDURUMU
QStringList shuttleTypes();        // "Servis Tipi" BELGE4
QStringList interestStates();      // "Faiz Durumu" OZEL_KODU2

// One node of the class tree (TANIMLAR).
struct ClassNode {
    int id = 0;
    QString key;        // TANIMNO
    QString name;       // TANIM
    QString label;      // ACIKLAMA, what the card stores in GRUBU
    QString parentKey;  // KOD
};

enum class Handover { Family, Debit, Payment, Accrual };
QString handoverScreen(Handover kind);  // caption of the screen it opens
QString handoverFlag(Handover kind);    // permission flag, or empty

// The card variant of the shared record logic over KART, read by key (the card shows one wide
// row at a time) and ordered by CARIKODU.
class StudentCardLogic : public shell::RecordLogic {
public:
    StudentCardLogic(db::Connection &conn, session::Session &s, session::Prompt &prompt);

    // Showing the card: the active school's students from the first one; a school without
    // students starts a new card at once.
    void show();

    // First name, a blank and surname of the current student; the card's caption while both are empty.
    QString heading() const;
    // The stored student the card shows, 0 while a new card is unsaved or there is none.
    qint64 currentId() const;

    // The name box: with text, every student of the database whose upper-cased first name or
    // surname contains it; empty, every student of the database.
    void setNameFilter(const QString &text);
    bool schoolRestricted() const { return !m_nameMode; }
    // After the search: reopens the table and moves to that student; false when it is not in
    // the table (the card stays where it was).
    bool goToStudent(qint64 id);

    // The permission test and the session fields of a hand-over; false when refused.
    bool handOver(Handover kind, const QVariantMap &userRow);
    // The logged-in user's PERSONEL row, where the permission flags are.
    QVariantMap userRow();

    QList<ClassNode> classTree();
    QStringList groups();
    // A double click in the class tree.
    void chooseClass(const ClassNode &node) { setValue(QStringLiteral("GRUBU"), node.label); }

protected:
    void applyDefaults(QVariantMap &row) override;
    QString check(const QVariantMap &row) override;
    QVariant normalise(const QString &column, const QVariant &value) const override;
    db::IdScope idScopeFor(const QVariantMap &row) const override;

private:
    session::Session &m_session;
    bool m_nameMode = false;
};

}  // namespace studentcard
