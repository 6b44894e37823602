// The accrual computed for one student: statement rows and the status row, with no database.
#pragma once

#include "ledger/rows.h"
#include "ledger/rules.h"
#include "ledger/statements.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace accrual {

// The rows the accrual reads and writes are the ledger's.
using ledger::Amount;
using ledger::BorcRow;
using ledger::DurumRow;
using ledger::OdemeRow;
using ledger::StudentAccount;
using ledger::TahakkukRow;
using ledger::Text;

inline const QString MonthlyMode = QStringLiteral("Aylık");
inline const QString DailyMode = QStringLiteral("Günlük");
inline const QString ExemptMark = ledger::InterestExemptMark;
inline const QString DebitKind = ledger::DebitKind;
inline const QString PaymentKind = ledger::PaymentKind;
inline const QString InterestKind = ledger::InterestKind;
inline const QString SingleRunCurrency = QStringLiteral("TL");

enum class InterestMode { None, Monthly, Daily };
// The bulk run and the single run differ in a few columns only.
enum class RunKind { Bulk, Single };

// Whole percent, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Kept as a double so an
// absurd stored rate cannot overflow an int.
double roundRate(double rate);
// The last day of the calendar month of `date`.
QDate monthEnd(const QDate &date);
// "Ocak" ... "Aralık" for 1 ... 12.
QString monthName(int month);
// The late-interest type as the database compares it: "25", trailing blanks ignored.
bool isLateInterestType(const Text &type);
// KART.OZEL_KODU2 holding "Faiz İşlemesin".
bool isExempt(const Text &interestSwitch);

// The school's interest settings as the run uses them.
struct SchoolRates {
    InterestMode mode = InterestMode::None;
    double rate = 0;    // R0: FAIZORANI rounded, 0 when empty
    int graceDays = 0;  // G: OPSIYONGUN, 0 when empty
};
SchoolRates schoolRates(const Text &FAIZTIPI, const Amount &FAIZORANI, const std::optional<qint64> &OPSIYONGUN);

struct PaymentType {
    Text ACIKLAMA;
    Text RENGI;
};

// TURTANIM by code; the first row of a code wins, a missing code leaves name and colour empty.
class PaymentTypes {
public:
    void add(const QString &TURAD, const PaymentType &type);
    PaymentType find(const Text &code) const;

private:
    QHash<QString, PaymentType> m_types;
};

struct StudentStatement {
    std::vector<TahakkukRow> rows;  // in the order they are written
    std::optional<DurumRow> status; // none when the school's mode is neither monthly nor daily
};

// The student's statement as of `accrualDate` (T). `accrualDate` must be valid.
StudentStatement accrue(const StudentAccount &student, const SchoolRates &rates, const PaymentTypes &types,
                        const QDate &accrualDate, RunKind run);

}  // namespace accrual
