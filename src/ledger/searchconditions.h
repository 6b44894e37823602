// The conditions of the school-wide searches over the cards and their rows (the statement and
// status browsers): a filled field adds one bound condition, an empty one adds nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>

namespace ledger {

struct SearchConditions {
    QStringList where;
    QVariantMap params;

    struct Field {
        const QString &value;
        const char *column;  // e.g. "K.UNVANI": one of this program's own names
        const char *param;
        bool pattern = false;  // LIKE, the text taken as typed; else equal
    };
    // "column = :param" (or LIKE) for each field that is not empty.
    void add(std::initializer_list<Field> fields);
    // KART.CARIKODU (alias K) equal to a typed whole number, or from it to `to` when that is
    // filled too; false, with `error` set, when a text is not one.
    bool addStudentNumber(const QString &text, QString *error, const QString &to = {});
    // " WHERE ..." with every condition, or nothing.
    QString clause() const;
};

}  // namespace ledger
