// "Çek İşlemi" and "Senet İşlemi": the cheque or promissory note of a student's payment.
#pragma once

#include <QDate>

#include "shell/recordlogic.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace db {
class Connection;
}
namespace session {
class Prompt;
class Session;
}

namespace banks {

enum class PaperKind { Cheque, Note };

// "Çek İşlemi" or "Senet İşlemi", the ISLEMAD of the kind's rows.
QString paperKindName(PaperKind kind);
// The drawee banks the cheque's "Banka" offers, stored exactly as listed (some end in a blank).
const QStringList &chequeBankNames();

// The papers of the student's payment `link` as their forms print them, one row each, with the
// student's ADRESI and TCKIMLIKNO and the school's DOGYER.
QList<QVariantMap> paperPrintRows(db::Connection &conn, const QString &schoolCode, qint64 studentId, PaperKind kind,
                                  qint64 link);

inline const QString NoNoteNumberMessage = QStringLiteral("Lütfen Senet No Bilgisini boş geçmeyiniz");

// A paper belongs to its payment row: BAG holds the payment's SIRA (PaymentRowId), so each
// payment has its own cheque or note. Older databases stored every paper with BAG = 0; such a
// paper still opens for its student when the payment has none of its own, and saving it links
// it to that payment.
class PaperLogic : public shell::RowSource {
public:
    PaperLogic(db::Connection &conn, session::Prompt &prompt, session::Session &session, PaperKind kind);
    ~PaperLogic() override;

    // Shows the payment's paper, or starts one from the payment's date, name and amount. False
    // (with an error shown) when PaymentDateText is not a date.
    bool open();
    PaperKind kind() const { return m_kind; }
    // The BAG the payment's papers carry: its row id, 0 when the caller gave none.
    qint64 link() const { return m_link; }
    qint64 studentId() const { return m_student; }
    shell::RecordLogic &record() { return *m_record; }
    QVariant value(const QString &column) const override;
    void setValue(const QString &column, const QVariant &value) override;

    // "Kaydet": true when stored (the dialog closes). The amount shown goes back to
    // PaymentAmount on every press.
    bool save();
    // "Sil": true when deleted; the dialog stays open on another paper of the student, or on a
    // new one with the opening's values when none is left.
    bool remove();
    // "Çek Basımı" / "Senet Basımı": stores the row, then the rows to print, one paper each,
    // with the student's ADRESI and TCKIMLIKNO and the school's DOGYER. Empty when the row
    // could not be stored or there is nothing to print.
    QList<QVariantMap> printRows();
    // "Vazgeç".
    void cancel();

private:
    // A new paper with the values the opening gives it.
    void startNew();
    db::Connection &m_conn;
    session::Prompt &m_prompt;
    session::Session &m_session;
    PaperKind m_kind;
    qint64 m_student = 0;
    qint64 m_link = 0;
    QDate m_date;
    std::unique_ptr<shell::RecordLogic> m_record;
};

}  // namespace banks
