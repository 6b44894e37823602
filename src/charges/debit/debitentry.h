// "Borç Giriş İşlemi" without widgets: one student's debit rows, their defaults, the price rule
// and the instalment run that writes one BORC row per instalment of the plan.
#pragma once

#include "instalment.h"
#include "shell/recordlogic.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace session {
class Session;
}

namespace charges::debit {

// "Ocak" .. "Aralık"; empty outside 1..12.
QString turkishMonthName(int month);
// The list's payment methods ("Ödeme Tipi"), the empty choice last.
QStringList debitPaymentMethods();
// The list's currencies ("Birimi").
QStringList debitCurrencies();

class DebitEntryLogic : public shell::RecordLogic {
public:
    DebitEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt);

    // Reads the student of CurrentStudentId, the payment types and the student's debit rows.
    // False, with a message, when CurrentStudentId names no student of this database.
    bool load();
    qint64 studentId() const { return m_studentId; }
    // The KART row shown on "Öğrenci Bilgileri".
    const QVariantMap &student() const { return m_student; }
    const QList<LookupItem> &paymentTypes() const { return m_types; }
    // The ACIKLAMA of the payment type with this TURAD; empty when there is none.
    QString paymentTypeName(const QString &code) const;

    // What the grid shows in "Ay": the month of ISLEMTAR, or OZELKOD when there is no date.
    static QString monthCaption(const QVariantMap &row);

    // Makes the row at `index` current, posting the row being edited first; as a post may
    // reorder the list, the row is found again by its id. False when the post was refused.
    bool selectRow(int index);

    // Writes a cell of the current row; a new price (or discount or tax) recomputes TUTAR.
    void setCell(const QString &column, const QVariant &value);
    // The drop-down's double click: the type's code into ODEMETURU.
    void choosePaymentType(const QString &code);

    // "Yeni Kayıt": a debit row with the screen's defaults, stored at once and made current.
    bool newDebit();
    // "Dağıtım" after the dialog: one row per instalment of the plan, all or none stored.
    // Returns the number of rows written.
    int distribute(const session::InstalmentPlan &plan);

    // The date "Yeni Kayıt" counts from; today unless set (tests fix it).
    void setToday(const QDate &today) { m_today = today; }
    QDate today() const { return m_today.isValid() ? m_today : QDate::currentDate(); }

    // Messages of the screen.
    static QString savedMessage() { return QStringLiteral("Borç Bilgileri Kayıt Edildi"); }
    static QString noStudentMessage() { return QStringLiteral("Borç girişi için önce bir öğrenci seçiniz."); }
    static QString noFirstDateMessage()
    {
        return QStringLiteral("İlk İşlem Tarihi girilmedi. Dağıtım yapılmadı.");
    }

private:
    // The school's interest rate as a whole percent, or null without a school row.
    QVariant schoolRate();
    // Posts a row being edited; false when the database refused it.
    bool postPending();
    void recomputeAmount();
    void reloadAt(qint64 key);

    session::Session &m_session;
    qint64 m_studentId = 0;
    QVariantMap m_student;
    QList<LookupItem> m_types;
    QDate m_today;
};

}  // namespace charges::debit
