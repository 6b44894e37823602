// The family list ("Aile Bilgi Ekranı"): the family members of every student of the database,
// filtered by equality on the typed fields, and the rows of its printed list.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
}
namespace session {
class Prompt;
}

namespace students::family {

// Drop-down values of the list's filter ("Yakınlık"); they differ from the family screen's.
QStringList relationsInList();

struct FamilyFilter {
    QString studentNo;  // KART.CARIKODU, a whole number
    QString name;       // AILE.ADI
    QString surname;    // AILE.SOYADI
    QString identityNo; // AILE.TCKIMLIK
    QString relation;   // AILE.AILEDURUM
    QString marital;    // AILE.MEDHAL
    QString plate;      // AILE.PLAKA
    QDate birthDate;    // AILE.DOGTAR; invalid when empty
    QString birthPlace; // AILE.DOGYER
};

struct ListColumn {
    QString name;     // column of the result
    QString caption;  // grid heading
};

// The grid's columns in their order.
QList<ListColumn> familyListColumns();

QString studentNoMessage();

class FamilyListLogic {
public:
    FamilyListLogic(db::Connection &conn, session::Prompt &prompt);

    // On show and "Hepsi": every member of every student.
    void showAll();
    // "Filtrele": false (with a message, rows unchanged) when the student number is not a number.
    bool filter(const FamilyFilter &f);
    // "Rapor": the rows of the printed list for the same filter; false as for filter().
    bool reportRows(const FamilyFilter &f, QList<QVariantMap> &rows);

    const QList<QVariantMap> &rows() const { return m_rows; }
    session::Prompt &prompt() const { return m_prompt; }

    // The statement and parameters the filter gives; exposed for tests.
    static bool buildQuery(const FamilyFilter &f, QString &sql, QVariantMap &params);

private:
    bool run(const FamilyFilter &f, QList<QVariantMap> &into);
    db::Connection &m_conn;
    session::Prompt &m_prompt;
    QList<QVariantMap> m_rows;
};

}  // namespace students::family
