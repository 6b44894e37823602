// The total of an invoice in words, as cheques and invoices print it: "BinİkiYüzOtuzDört TL Elli KR".
#pragma once

#include <QString>

namespace invoices {

// A whole number n >= 0 in words, the words run together ("İkiMilyonBin"); 0 gives an empty text.
// The digits are read in eight groups of three, so numbers up to 24 digits have words.
QString numberInWords(const QString &digits);
QString numberInWords(qint64 n);

// An amount in lira and kuruş: "Sıfır TL", "YetmişBeş KR", "Bir TL On KR", "EksiBeş TL Elli KR".
// The amount is taken in whole kuruş first (rounded half away from zero), so 0,29 reads 29 kuruş
// and 0,995 one lira, never 28 or "Yüz KR" from the float's binary fraction. Not a number: empty.
QString amountInWords(double amount);

}  // namespace invoices
