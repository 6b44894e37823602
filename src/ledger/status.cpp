/*
 * Turns a filled search form into one SELECT over DURUM joined to KART, without running it. The
 * conditions gather as text and named values in a single SearchConditions, which is joined to the
 * select only once they are all in. The order is handed back apart from the select, so the caller
 * puts the two together.
 */
#include "status.h"

#include "searchconditions.h"

namespace ledger {

std::optional<StatementSelect> statusSearch(const StatusSearch &f, StatusSort sort, QString *error)
{
    StatementSelect out;
    out.select = QStringLiteral(
        "SELECT D.SIRA, D.KARTID, D.\"TAHAKKUK TARIHI\" AS TAHAKKUKTARIHI, D.BORC, D.ALACAK, D.FAIZ, D.TOPLAM, "
        "D.BIRIM, D.YTOPLAM, D.BORC - D.ALACAK + D.FAIZ AS BAKIYE, D.YTOPLAM - D.ALACAK AS YKALAN, K.CARIKODU, "
        "K.ADI, K.SOYADI, K.UNVANI, K.GRUBU, K.OZEL_KODU3, K.ISLEM, K.NOT1, K.BELGE5, K.BELGE6, K.BELGE7 "
        "FROM DURUM D JOIN KART K ON K.SIRA = D.KARTID");
    SearchConditions c;
    // A bad number ends the search here, with `error` left to addStudentNumber(), before any
    // half-built select can be returned.
    if (!c.addStudentNumber(f.studentNo, error))
        return std::nullopt;
    // ISLEM can be asked for twice, equal and LIKE, so each has its own parameter name: the values
    // sit in a map, where a shared name would keep just one.
    c.add({
        {f.teacher, "K.UNVANI", "UNVANI"},       {f.name, "K.ADI", "ADI"},
        {f.surname, "K.SOYADI", "SOYADI"},       {f.className, "K.GRUBU", "GRUBU"},
        {f.group, "K.OZEL_KODU3", "OZEL_KODU3"}, {f.state, "K.ISLEM", "ISLEM"},
        {f.stateLike, "K.ISLEM", "ISLEMDURUM", true}, {f.schoolType, "K.NOT1", "NOT1"},
        {f.currency, "D.BIRIM", "BIRIM"},
    });
    // An operator cannot be bound, so it comes from three fixed texts and only the amount is a
    // parameter: Less with 500 gives D.TOPLAM < :FIYAT.
    if (f.price) {
        const char *op = f.price->op == PriceCondition::Op::Less      ? "<"
                         : f.price->op == PriceCondition::Op::Greater ? ">"
                                                                      : "=";
        c.where << QStringLiteral("D.TOPLAM %1 :FIYAT").arg(QLatin1String(op));
        c.params.insert(QStringLiteral("FIYAT"), f.price->amount);
    }
    if (f.balanceAbove) {
        c.where << QStringLiteral("D.TOPLAM > :ESIK");
        c.params.insert(QStringLiteral("ESIK"), *f.balanceAbove);
    }
    if (f.mark != LegalMark::None) {
        const char *column = f.mark == LegalMark::Sued ? "BELGE5" : f.mark == LegalMark::Enforcement ? "BELGE6" : "BELGE7";
        c.where << QStringLiteral("K.%1 = :ISARET").arg(QLatin1String(column));
        c.params.insert(QStringLiteral("ISARET"), QStringLiteral("True"));
    }
    // Has to follow the last condition: one added later would miss both the clause and the copied
    // parameters.
    out.select += c.clause();
    out.params = c.params;
    // D.SIRA settles ties; without it two students of the same name could change places between
    // two chunks.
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
