// "Borç Giriş İşlemi" without widgets: one student's debit rows, their defaults, the price rule
// and the instalment run that writes one BORC row per instalment of the plan.
#pragma once

#include "studententry.h"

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

class DebitEntryLogic : public StudentEntryLogic {
public:
    DebitEntryLogic(db::Connection &conn, session::Session &session, session::Prompt &prompt);

    // Reads the student of CurrentStudentId, the payment types and the student's debit rows.
    // False, with a message, when CurrentStudentId names no student of this database.
    bool load();

    // What the grid shows in "Ay": the month of ISLEMTAR, or OZELKOD when there is no date.
    static QString monthCaption(const QVariantMap &row);

    // Writes a cell of the current row; a new price (or discount or tax) recomputes TUTAR.
    void setCell(const QString &column, const QVariant &value) override;

    // "Yeni Kayıt": a debit row with the screen's defaults, stored at once and made current.
    bool newDebit();
    // "Dağıtım" after the dialog: one row per instalment of the plan, all or none stored.
    // Returns the number of rows written.
    int distribute(const session::InstalmentPlan &plan);

    // Messages of the screen.
    static QString savedMessage() { return QStringLiteral("Borç Bilgileri Kayıt Edildi"); }
    static QString noStudentMessage() { return QStringLiteral("Borç girişi için önce bir öğrenci seçiniz."); }
    static QString noFirstDateMessage()
    {
        return QStringLiteral("İlk İşlem Tarihi girilmedi. Dağıtım yapılmadı.");
    }

private:
    void recomputeAmount();
};

}  // namespace charges::debit
