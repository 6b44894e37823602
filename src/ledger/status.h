// The status rows (DURUM) of the students joined to their cards, as the status screen, the yearly
// status book and their printed lists search them.
#pragma once

#include "statements.h"

#include <QString>
#include <optional>

namespace ledger {

// "Fiyat": DURUM.TOPLAM compared with an amount.
struct PriceCondition {
    enum class Op { Equal, Less, Greater };
    Op op = Op::Equal;
    double amount = 0;
};

// What a status list's own command asks of the card besides the search fields: sued (BELGE5),
// sent to enforcement (BELGE6) or warned (BELGE7), each stored as the text "True".
enum class LegalMark { None, Sued, Enforcement, Warned };

// An empty field adds no condition; all of them are joined with AND.
struct StatusSearch {
    QString studentNo;   // KART.CARIKODU, a whole number
    QString teacher;     // KART.UNVANI
    QString name;        // KART.ADI
    QString surname;     // KART.SOYADI
    QString className;   // KART.GRUBU
    QString group;       // KART.OZEL_KODU3
    QString state;       // KART.ISLEM equal
    QString stateLike;   // KART.ISLEM LIKE, taken as typed
    QString schoolType;  // KART.NOT1
    QString currency;    // DURUM.BIRIM
    std::optional<PriceCondition> price;
    std::optional<double> balanceAbove;  // DURUM.TOPLAM greater than this
    LegalMark mark = LegalMark::None;
};

enum class StatusSort {
    Stored,           // the order the rows were written in
    ByNumber,         // CARIKODU
    ByNumberAndClass, // CARIKODU, GRUBU
    ByName,           // ADI
    BySurname,        // SOYADI
    ByTeacher,        // UNVANI
    ByClass,          // GRUBU, CARIKODU
};

// A select for a grid that reads in chunks or a printed list (the order ends in the unique
// DURUM.SIRA). Columns: SIRA, KARTID, TAHAKKUKTARIHI, BORC, ALACAK, FAIZ, TOPLAM, BIRIM, YTOPLAM
// of the status row; BAKIYE (BORC - ALACAK + FAIZ) and YKALAN (YTOPLAM - ALACAK, empty without
// a yearly total); CARIKODU, ADI, SOYADI, UNVANI, GRUBU, OZEL_KODU3, ISLEM, NOT1, BELGE5, BELGE6,
// BELGE7 of its card. A student without a status row is in no result.
// Nothing, with `error` set, when the student number is not a whole number.
std::optional<StatementSelect> statusSearch(const StatusSearch &search, StatusSort sort, QString *error = nullptr);

}  // namespace ledger
