#include "status.h"

#include <QStringList>

namespace ledger {

std::optional<StatementSelect> statusSearch(const StatusSearch &f, StatusSort sort, QString *error)
{
    StatementSelect out;
    out.select = QStringLiteral(
        "SELECT D.SIRA, D.KARTID, D.\"TAHAKKUK TARIHI\" AS TAHAKKUKTARIHI, D.BORC, D.ALACAK, D.FAIZ, D.TOPLAM, "
        "D.BIRIM, D.YTOPLAM, D.BORC - D.ALACAK + D.FAIZ AS BAKIYE, D.YTOPLAM - D.ALACAK AS YKALAN, K.CARIKODU, "
        "K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3, K.ISLEM, K.NOT1, K.BELGE5, K.BELGE6, K.BELGE7 "
        "FROM DURUM D JOIN KART K ON K.SIRA = D.KARTID");
    QStringList where;
    if (!f.studentNo.trimmed().isEmpty()) {
        bool ok = false;
        const qint64 no = f.studentNo.trimmed().toLongLong(&ok);
        if (!ok) {
            if (error)
                *error = QStringLiteral("Öğrenci No bir tam sayı olmalıdır.");
            return std::nullopt;
        }
        where << QStringLiteral("K.CARIKODU = :CARIKODU");
        out.params.insert(QStringLiteral("CARIKODU"), no);
    }
    const struct {
        const QString &value;
        const char *column;
        const char *param;
        bool pattern;
    } fields[] = {
        {f.teacher, "K.UNVANI", "UNVANI", false},       {f.name, "K.ADI", "ADI", false},
        {f.surname, "K.SOYADI", "SOYADI", false},       {f.className, "K.GRUBU", "GRUBU", false},
        {f.group, "K.OZEL_KODU3", "OZEL_KODU3", false}, {f.state, "K.ISLEM", "ISLEM", false},
        {f.stateLike, "K.ISLEM", "ISLEMDURUM", true},   {f.schoolType, "K.NOT1", "NOT1", false},
        {f.currency, "D.BIRIM", "BIRIM", false},
    };
    for (const auto &field : fields) {
        if (field.value.isEmpty())
            continue;
        where << QStringLiteral("%1 %2 :%3")
                     .arg(QLatin1String(field.column), field.pattern ? QStringLiteral("LIKE") : QStringLiteral("="),
                          QLatin1String(field.param));
        out.params.insert(QString::fromLatin1(field.param), field.value);
    }
    if (f.price) {
        const char *op = f.price->op == PriceCondition::Op::Less      ? "<"
                         : f.price->op == PriceCondition::Op::Greater ? ">"
                                                                      : "=";
        where << QStringLiteral("D.TOPLAM %1 :FIYAT").arg(QLatin1String(op));
        out.params.insert(QStringLiteral("FIYAT"), f.price->amount);
    }
    if (f.balanceAbove) {
        where << QStringLiteral("D.TOPLAM > :ESIK");
        out.params.insert(QStringLiteral("ESIK"), *f.balanceAbove);
    }
    if (f.mark != LegalMark::None) {
        const char *column = f.mark == LegalMark::Sued ? "BELGE5" : f.mark == LegalMark::Enforcement ? "BELGE6" : "BELGE7";
        where << QStringLiteral("K.%1 = :ISARET").arg(QLatin1String(column));
        out.params.insert(QStringLiteral("ISARET"), QStringLiteral("True"));
    }
    if (!where.isEmpty())
        out.select += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    switch (sort) {
    case StatusSort::Stored:
        out.orderBy = QStringLiteral("D.SIRA");
        break;
    case StatusSort::ByNumber:
        out.orderBy = QStringLiteral("K.CARIKODU, D.SIRA");
        break;
    case StatusSort::ByNumberAndClass:
        out.orderBy = QStringLiteral("K.CARIKODU, K.GRUBU, D.SIRA");
        break;
    case StatusSort::ByName:
        out.orderBy = QStringLiteral("K.ADI, D.SIRA");
        break;
    case StatusSort::BySurname:
        out.orderBy = QStringLiteral("K.SOYADI, D.SIRA");
        break;
    case StatusSort::ByTeacher:
        out.orderBy = QStringLiteral("K.UNVANI, D.SIRA");
        break;
    case StatusSort::ByClass:
        out.orderBy = QStringLiteral("K.GRUBU, K.CARIKODU, D.SIRA");
        break;
    }
    return out;
}

}  // namespace ledger
