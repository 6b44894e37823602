// "Banka Raporları": the movement query with its filters and orders, and the four reports'
// lines and totals.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace db {
class Connection;
}

namespace banks {

enum class BankReport {
    Movements = 1,      // "Banka Hesap Raporları": "HAREKET LİSTESİ"
    Banks = 2,          // "Banka Listesi": "BANKALARIN LİSTESİ"
    AccountStatus = 3,  // "Banka Hesap Durum Listesi": "BANKA HESAP DURUM LİSTESİ"
    Detail = 4,         // "Banka Detay Dökümleri": "BANKA DETAY HAREKET LİSTESİ"
};

QString reportTitle(BankReport report);
// The screen's caption of the variant, for its window title.
QString reportCaption(BankReport report);
// "Sıralama Şekli".
QStringList orderNames();

// Each pair takes part only when both of its ends are filled.
struct BankReportFilters {
    QString bankNoFrom, bankNoTo;
    QString bankNameFrom, bankNameTo;
    QString branchFrom, branchTo;
    QDate dateFrom, dateTo;
    int order = 0;  // index into orderNames()
};

struct BankReportQuery {
    QString sql;
    QVariantMap params;
};

// The movements joined to their bank card. A movement whose card was deleted drops out; where
// two cards share a number, the movements are joined to the first card only, so nothing is
// counted twice.
BankReportQuery buildReportQuery(BankReport report, const BankReportFilters &filters);
QList<QVariantMap> runReportQuery(db::Connection &conn, BankReport report, const BankReportFilters &filters);

struct MovementSums {
    double deposits = 0;     // BORCTUTAR
    double withdrawals = 0;  // ALACAKTUTAR
    double balance() const { return deposits - withdrawals; }
    void add(const QVariantMap &row);
};

// "HAREKET LİSTESİ": the lines and "Toplam Borç", "Toplam Alacak", "Bakiye".
MovementSums sumOf(const QList<QVariantMap> &rows);

// "BANKALARIN LİSTESİ": one line per bank card that has movements, in the query's order.
QList<QVariantMap> bankLines(const QList<QVariantMap> &rows);

// "BANKA DETAY HAREKET LİSTESİ": a block per bank card with its lines and totals.
struct DetailBlock {
    QVariantMap bank;  // the first line, for the card's columns
    QList<QVariantMap> lines;
    MovementSums sums;  // "Toplam Giriş", "Toplam Çıkış", "Kalan"
};
QList<DetailBlock> detailBlocks(const QList<QVariantMap> &rows);

// "BANKA HESAP DURUM LİSTESİ": one line per account with "Borç Toplam", "Alacak Toplam",
// "Kalan" over the filtered movements, in bank-number order.
struct AccountStatusLine {
    QVariantMap bank;
    MovementSums sums;
};
QList<AccountStatusLine> accountStatus(const QList<QVariantMap> &rows);

// What the filter drop-downs offer, from the bank cards: numbers, names, branches (each sorted,
// without repeats or empty values).
struct FilterChoices {
    QStringList bankNos, bankNames, branches;
};
FilterChoices filterChoices(db::Connection &conn);

// The heading's school title (UNVANI of the active school), empty when unknown.
QString schoolTitle(db::Connection &conn, const QString &schoolCode);

}  // namespace banks
