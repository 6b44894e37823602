// The session fields through which screens hand values to one another, for the whole run.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace session {

// The plan the instalment dialog fills for its caller. Three of its fields share their storage
// with other session fields, as the screens expect: writing one writes the other.
struct InstalmentPlan {
    QDate FirstDate;
    int &InstalmentCount;      // same storage as Session::ReportMode
    int MonthStep = 0;
    int DayStep = 0;
    double &InstalmentAmount;  // same storage as Session::PaymentAmount
    QString CurrencyCode;
    QString PaymentTypeCode;
    QString &PlanBankNo;       // same storage as Session::SelectedBankNo
    QString PlanGroup;
    QString PlanClass;
    QString PlanDescription;
    QString PaymentMethod;

    // Back to an empty plan (callers reset it before showing the dialog).
    void reset();
};

class Session {
public:
    Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QString UserLogin;
    QString UserDisplayName;
    QString UserId;
    QString IsAdministrator;  // "True" or "False"
    // The logged-in user's PERSONEL row (its permission flags), read at login from the main
    // file; empty for the built-in administrator.
    QVariantMap UserRow;
    // The login found the server unreachable and the program works on the local file instead.
    bool ServerUnreachable = false;
    QString ActiveSchoolCode;
    QString CurrentStudentId;
    QString CardLinkId;
    QString OperationKind;
    QString MovementDirection;
    QString PaymentRowId;
    int ReportMode = 0;
    QString SelectedBankNo;
    QString SupplierName;
    QString SupplierCode;
    QString PaymentDateText;
    double PaymentAmount = 0;  // kept to four decimals, see setPaymentAmount
    QString ReceiptNo;
    int ReceiptStudentId = 0;
    QString PaymentName;
    QString PersonMobile;
    QString PersonName;
    QString PersonSurname;
    QString SmsText;
    double SmsBalance = 0;
    InstalmentPlan Plan;

    // PaymentAmount is a fixed-point amount with four decimals.
    void setPaymentAmount(double amount);
    bool isAdministrator() const { return IsAdministrator == QLatin1String("True"); }
};

// Replaces every occurrence of `pattern`, searching again from the start after each replacement
// until none is left. Callers never pass a replacement that contains the pattern; an empty
// pattern leaves the text as it is.
QString ReplaceAllText(QString text, const QString &pattern, const QString &replacement);

}  // namespace session
