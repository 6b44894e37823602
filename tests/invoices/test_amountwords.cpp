// The amount in words as invoices print it after "Yalnız ".
#include "invoices/amountwords.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of amounts through amountInWords and a few digit strings through numberInWords, and
// compares the exact Turkish text. Each row holds the whole expected phrase, units included, so a
// change in rounding, in how words are joined or in when a zero part is left out shows up. The
// checks are EXPECTs, so one wrong row does not hide the others.
struct Case {
    double amount;
    const char *words;
};

TEST(AmountInWords, ReadsLiraAndKurus)
{
    const Case cases[] = {
        {0, "Sıfır TL"},
        {0.75, "YetmişBeş KR"},
        {1000, "Bin TL"},
        {1000000, "BirMilyon TL"},
        {1234.50, "BinİkiYüzOtuzDört TL Elli KR"},
        {2001000, "İkiMilyonBin TL"},
        {1, "Bir TL"},
        {11, "OnBir TL"},
        {100, "Yüz TL"},
        {101, "YüzBir TL"},
        {1001, "BinBir TL"},
        {2000, "İkiBin TL"},
        {11000, "OnBirBin TL"},
        {101000, "YüzBirBin TL"},
        {1000000000, "BirMilyar TL"},
        {999999.99, "DokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz TL DoksanDokuz KR"},
        // The float's binary fraction lies below the kuruş: 0.29 * 100 is 28.999...
        {0.29, "YirmiDokuz KR"},
        {1.10, "Bir TL On KR"},
        {99.99, "DoksanDokuz TL DoksanDokuz KR"},
        {0.01, "Bir KR"},
        {4.35, "Dört TL OtuzBeş KR"},
        {0.995, "Bir TL"},
        {0.004, "Sıfır TL"},
        // Negatives: the sign once, in front.
        {-5, "EksiBeş TL"},
        {-5.5, "EksiBeş TL Elli KR"},
        {-0.75, "EksiYetmişBeş KR"},
        {-0.001, "Sıfır TL"},
        {-1000000, "EksiBirMilyon TL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(invoices::amountInWords(c.amount).toStdString(), std::string(c.words)) << "amount " << c.amount;
}

TEST(AmountInWords, ReadsEveryGroupOfTwentyFourDigits)
{
    EXPECT_EQ(invoices::numberInWords(QStringLiteral("1001001001001001001001001")), QString());  // 25 digits
    // Eight groups of three digits, each worth one. The thousands group reads "Bin", not "BirBin",
    // while the other seven keep their "Bir"; leading zeros add nothing.
    EXPECT_EQ(invoices::numberInWords(QStringLiteral("001001001001001001001001")),
              QStringLiteral("BirKatTrilyarBirTrilyarBirKatTrilyonBirTrilyonBirMilyarBirMilyonBinBir"));
    // Zero has no words at this level, although amountInWords(0) gives "Sıfır TL". Refused input
    // also comes back empty.
    EXPECT_EQ(invoices::numberInWords(QStringLiteral("0")), QString());
    EXPECT_EQ(invoices::numberInWords(QStringLiteral("12a")), QString());
    EXPECT_EQ(invoices::amountInWords(2e15), QStringLiteral("İkiKatTrilyon TL"));
    EXPECT_EQ(invoices::amountInWords(std::nan("")), QString());
}

}  // namespace
