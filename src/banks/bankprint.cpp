#include "bankprint.h"

#include "reports/dataset.h"

namespace banks {

namespace {

// Rows of maps as a dataset, with every column of the first row; `extra` columns are computed.
reports::Dataset toDataset(const QList<QVariantMap> &rows, const QStringList &extra = {})
{
    QStringList columns = rows.isEmpty() ? QStringList() : rows.first().keys();
    columns += extra;
    QList<QVariantList> out;
    out.reserve(rows.size());
    for (const QVariantMap &r : rows) {
        QVariantList line;
        line.reserve(columns.size());
        for (const QString &c : columns)
            line << r.value(c);
        out << line;
    }
    return reports::Dataset(columns, out);
}

// Deposits minus withdrawals of each line, so a sum over lines gives a balance.
QList<QVariantMap> withNet(QList<QVariantMap> rows)
{
    for (QVariantMap &r : rows)
        r.insert(QStringLiteral("NET"),
                 r.value(QStringLiteral("BORCTUTAR")).toDouble() - r.value(QStringLiteral("ALACAKTUTAR")).toDouble());
    return rows;
}

QVariant schoolKey(const QString &code)
{
    bool ok = false;
    const double v = code.toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

}  // namespace

QString templateName(BankReport report)
{
    switch (report) {
    case BankReport::Movements:
        return QStringLiteral("frmbankarapor_hareket_listesi");
    case BankReport::Banks:
        return QStringLiteral("frmbankarapor_bankalarin_listesi");
    case BankReport::AccountStatus:
        return QStringLiteral("frmbankarapor_hesap_durum");
    case BankReport::Detail:
        return QStringLiteral("frmbankarapor_detay");
    }
    return {};
}

QString templateName(PaperKind kind)
{
    return kind == PaperKind::Cheque ? QStringLiteral("frmcekislemi_cek") : QStringLiteral("frmsenetislemi_senet");
}

std::optional<reports::Report> bankReport(db::Connection &conn, const QString &dataFolder, const QString &schoolCode,
                                          BankReport report, const QList<QVariantMap> &rows, QString *error)
{
    auto r = reports::Report::load(templateName(report), dataFolder, error);
    if (!r)
        return std::nullopt;
    if (!r->fill(conn, {{QStringLiteral("OKUL"), schoolKey(schoolCode)}}, error))
        return std::nullopt;
    switch (report) {
    case BankReport::Movements:
    case BankReport::Detail:
        r->setDataset(QStringLiteral("hareket"), toDataset(withNet(rows)));
        break;
    case BankReport::Banks:
        r->setDataset(QStringLiteral("banka"), toDataset(bankLines(rows)));
        break;
    case BankReport::AccountStatus: {
        QList<QVariantMap> lines;
        for (const AccountStatusLine &l : accountStatus(rows)) {
            QVariantMap m;
            for (const char *c : {"BANKANO", "BANKAAD", "SUBE", "HESAPNO"})
                m.insert(QString::fromLatin1(c), l.bank.value(QString::fromLatin1(c)));
            m.insert(QStringLiteral("BORC"), l.sums.deposits);
            m.insert(QStringLiteral("ALACAK"), l.sums.withdrawals);
            m.insert(QStringLiteral("KALAN"), l.sums.balance());
            lines << m;
        }
        r->setDataset(QStringLiteral("durum"), toDataset(lines));
        break;
    }
    }
    return r;
}

std::optional<reports::Report> paperReport(const QString &dataFolder, PaperKind kind, const QList<QVariantMap> &rows,
                                           QString *error)
{
    auto r = reports::Report::load(templateName(kind), dataFolder, error);
    if (!r)
        return std::nullopt;
    r->setDataset(kind == PaperKind::Cheque ? QStringLiteral("cek") : QStringLiteral("senet"), toDataset(rows));
    return r;
}

}  // namespace banks
