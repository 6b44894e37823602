// The instalment dialog "Dağıtım Bilgileri" without widgets: its drop-down lists, its editors
// with their defaults, and the copy into the session's InstalmentPlan that its callers read.
#pragma once

#include "session/session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace charges::debit {

// Every caller of the dialog clears these fields first; the rest of the plan keeps what the
// previous plan left in it, so a dialog closed with "Kapat" leaves a plan of no instalments.
void resetPlanForDialog(session::InstalmentPlan &plan);

// One line of a drop-down list: the value taken and the text shown beside it.
struct LookupItem {
    QString code;
    QString name;
};

// The name of the item with this code; empty for an empty code or when there is none.
QString lookupName(const QList<LookupItem> &items, const QString &code);

// The payment types by SIRA as code (TURAD) and name (ACIKLAMA).
QList<LookupItem> paymentTypeItems(db::Connection &conn);

// What the dialog's editors hold.
struct InstalmentEditors {
    QDate firstDate;          // "İlk İşlem Tarihi"; invalid while empty
    int instalmentCount = 1;  // "Ay Adedi"
    int monthStep = 1;        // "Ay Aralığı"
    int dayStep = 0;          // "Gün"
    double instalmentAmount = 0;  // "Aylık Tutar"
    QString currencyCode = QStringLiteral("TL");
    QString paymentTypeCode;  // "Ödeme Türü"
    QString bankNo;           // "Banka"
    QString group;            // "Grubu"
    QString className;        // "Kat Sınıf"
    QString description;      // "Açıklama"
    QString paymentMethod = QStringLiteral("Nakit");  // "Ödeme Tipi"
};

class InstalmentDialogLogic {
public:
    explicit InstalmentDialogLogic(db::Connection &conn) : m_conn(conn) {}

    static QStringList currencies();
    // The dialog's methods of payment, the empty choice last.
    static QStringList paymentMethods();

    // Reads the lists of the drop-downs; throws db::DbError.
    void load();
    // TURTANIM: "Tür No" (TURAD), "Açıklama" (ACIKLAMA).
    const QList<LookupItem> &paymentTypes() const { return m_types; }
    // BANKA: "Banka No" (BANKANO), "Banka Adı" (BANKAAD).
    const QList<LookupItem> &banks() const { return m_banks; }
    // KURAGRUPTANIM.KURAAD
    const QStringList &groups() const { return m_groups; }
    // GRUPTANIM.GRUPAD
    const QStringList &classes() const { return m_classes; }

    InstalmentEditors editors;

    // "Dağıt": every editor into the plan, the amount kept to four decimals.
    void copyToPlan(session::InstalmentPlan &plan) const;

private:
    db::Connection &m_conn;
    QList<LookupItem> m_types;
    QList<LookupItem> m_banks;
    QStringList m_groups;
    QStringList m_classes;
};

}  // namespace charges::debit
