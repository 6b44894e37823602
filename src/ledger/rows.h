// Typed rows of the student and money tables, holding the columns their readers and writers use.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Query;
}  // namespace db

namespace ledger {

// Column values that may be empty (NULL), kept apart from an empty text or a zero.
using Text = std::optional<QString>;
using Amount = std::optional<double>;

// Whole rows as report datasets and cards read them: column name to value.
using Rows = QList<QVariantMap>;

// Rows by position with their column names: the long lists a report prints as they were read.
struct Lines {
    QStringList columns;
    QList<QVariantList> rows;
};

// Every remaining row of an executed query; where two columns share a name the first wins, as
// a dataset field of that name reads it.
Rows readRows(db::Query &q);
// Every row of `sql` with `params` bound.
Rows readRows(db::Connection &conn, const QString &sql, const QVariantMap &params = {});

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

// A student card (KART) with its debits and payments.
struct StudentAccount {
    qint64 SIRA = 0;
    bool exempt = false;  // OZEL_KODU2 says "Faiz İşlemesin"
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

// A payment type (TURTANIM). Other tables store a type by its code TURAD in ODEMETURU.
struct PaymentType {
    int sira = 0;         // SIRA
    QString code;         // TURAD, what ODEMETURU holds
    QString name;         // ACIKLAMA, what lists and receipts show and ODEMEAD copies
    QString kind;         // TIPI: "Gelir", "Gider", "Sayaç" or empty
    QString color;        // RENGI
    QString accountCode;  // HESAPKODU
    QString accountName;  // HESAPADI
};

}  // namespace ledger
