#include "chartofaccounts.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/ids.h"
#include "db/query.h"
#include "db/unitofwork.h"

#include <QFile>

namespace charges {

namespace {

const char *ChartResource = ":/charges/hesap_plani.tsv";

}  // namespace

QList<Account> builtInChart()
{
    QFile file(QString::fromLatin1(ChartResource));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("Hesap planı okunamadı."), file.errorString());
    // One account a line: code, a tab, name.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QList<Account> accounts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 2 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty())
            throw db::DbError(QStringLiteral("Hesap planı bozuk: %1. satır okunamadı.").arg(i + 1));
        accounts << Account{fields[0].trimmed(), fields[1].trimmed()};
    }
    return accounts;
}

void loadChartOfAccounts(db::Connection &conn, const QList<Account> &accounts)
{
    db::UnitOfWork work(conn);
    conn.execute(QStringLiteral("DELETE FROM HESAPTANIM"));
    db::Query insert(conn, QStringLiteral("INSERT INTO HESAPTANIM (SIRA, HESAPKODU, HESAPADI) VALUES (:SIRA, :HESAPKODU, :HESAPADI)"));
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        insert.bind(QStringLiteral("SIRA"), static_cast<int>(i + 1));
        insert.bind(QStringLiteral("HESAPKODU"), accounts[i].code);
        insert.bind(QStringLiteral("HESAPADI"), accounts[i].name);
        insert.exec();
    }
    work.commit();
    conn.ids().invalidate(QStringLiteral("HESAPTANIM"));
}

QList<Account> chartOfAccounts(db::Connection &conn)
{
    db::Query q(conn, QStringLiteral("SELECT HESAPKODU, HESAPADI FROM HESAPTANIM ORDER BY SIRA"));
    q.exec();
    QList<Account> accounts;
    while (q.next())
        accounts << Account{q.value(0).toString(), q.value(1).toString()};
    return accounts;
}

}  // namespace charges
