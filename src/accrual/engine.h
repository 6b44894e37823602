// The accrual computed for one student: statement rows and the status row, with no database.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace accrual {

// Column values that may be empty (NULL), kept apart from an empty text or a zero.
using Text = std::optional<QString>;
using Amount = std::optional<double>;

inline const QString MonthlyMode = QStringLiteral("Aylık");
inline const QString DailyMode = QStringLiteral("Günlük");
inline const QString ExemptMark = QStringLiteral("Faiz İşlemesin");
inline const QString DebitKind = QStringLiteral("Borç");
inline const QString PaymentKind = QStringLiteral("Ödenen");
inline const QString InterestKind = QStringLiteral("Gecikme Faizi");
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

// The columns of a student's BORC row that the accrual reads.
struct BorcRow {
    qint64 SIRA = 0;  // orders debits of the same day
    QDate ISLEMTAR;   // invalid when empty
    Amount TUTAR;
    Text ODEMETURU;
    Text ODEMETIPI;
    Text PARABIRIMI;
    Text KULLANICI;
    Amount ORAN;
};

// The columns of a student's ODEME row that the accrual reads.
struct OdemeRow {
    qint64 SIRA = 0;
    QDate ODEMETARIHI;  // invalid when empty
    Amount TUTAR;
    Text ODEMETURU;
    Text DEKONTNO;
    std::optional<qint64> MAKBUZNO;
    Text KULLANICI;
    Text PARABIRIMI;
    QDate VADETAR;
};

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

struct StudentAccount {
    qint64 SIRA = 0;
    bool exempt = false;
    std::vector<BorcRow> debits;
    std::vector<OdemeRow> payments;
};

// One TAHAKKUK row without its SIRAKOD, which the writer numbers.
struct TahakkukRow {
    qint64 KARTID = 0;
    QDate TAHAKKUKTARIH;
    QDate ISLEMTARIHI;
    QString ISLEMTUR;
    Text ODEMETURU;
    Text ODEMEAD;
    Text ODEMETIPI;
    Text ISLEMADI;
    Text MAKBUZNO;
    Amount TUTAR;
    Amount BORC;
    Amount ODENEN;
    Amount FAIZ;
    Amount KALAN;
    Text AY;
    std::optional<int> MAY;
    Text RENGI;
    Text PARABIRIMI;
    Text KULLANICI;
};

// One DURUM row without its SIRA.
struct DurumRow {
    qint64 KARTID = 0;
    QDate TAHAKKUK_TARIHI;  // the column "TAHAKKUK TARIHI"
    double BORC = 0;
    double ALACAK = 0;
    double FAIZ = 0;
    double TOPLAM = 0;
    Text BIRIM;
    Amount YTOPLAM;
};

struct StudentStatement {
    std::vector<TahakkukRow> rows;  // in the order they are written
    std::optional<DurumRow> status; // none when the school's mode is neither monthly nor daily
};

// The student's statement as of `accrualDate` (T). `accrualDate` must be valid.
StudentStatement accrue(const StudentAccount &student, const SchoolRates &rates, const PaymentTypes &types,
                        const QDate &accrualDate, RunKind run);

}  // namespace accrual
