// The receipts printed from "Ödeme Giriş İşlemi": one payment row in one of six forms, laid
// out from their templates with the month and collector fields filled. No widgets.
#pragma once

#include "reports/catalogue.h"
#include "reports/report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace charges::payment {

enum class ReceiptForm { A, B, C, D, E, F };

struct ReceiptFormInfo {
    ReceiptForm form;
    QString command;       // the caption of its command under "Makbuz Bas"
    QString templateName;  // built in; a file of the same name in the data folder wins
    int copiesPerPage;
};
const QList<ReceiptFormInfo> &receiptForms();
const ReceiptFormInfo &receiptFormInfo(ReceiptForm form);

// Object names the code fills in every template.
inline const QString MonthField = QStringLiteral("AyAdi");
inline const QString CollectorField = QStringLiteral("Tahsilci");

struct ReceiptSource {
    db::Connection &conn;
    qint64 paymentId;     // ODEME.SIRA of the focused row
    QString schoolCode;   // ActiveSchoolCode
    QString userLogin;    // UserLogin; the school manager collects when it is empty
    QString dataFolder;
    QDate printDate;
};

// The month fields' text: "Şubat Ayı" for any day of February; empty without a date.
QString receiptMonthText(const QDate &paymentDate);

inline const QString NoReceiptMessage =
    QStringLiteral("Bu ödemenin ödeme türü tanımlı değil; makbuz basılamadı.");

// Nothing, with a message in `error`, when the template cannot be read or the payment has no
// receipt (no such row, or its type code matches no payment type: NoReceiptMessage).
// db::DbError from the queries.
std::optional<reports::Report> receiptReport(const ReceiptSource &source, ReceiptForm form, QString *error);

// The six receipt forms in the report catalogue, named after their templates; the payment is
// the session's PaymentRowId. A payment without a receipt is nothing to print.
void registerReports();
inline const QString PaymentFilter = QStringLiteral("PaymentRowId");

}  // namespace charges::payment
