// The family members of one student ("Aile Bilgileri"): plain record commands on AILE, the
// photograph, and the rows the two family forms print.
#pragma once

#include "shell/recordlogic.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace students::family {

// Drop-down values of the family screen ("Yakınlık", "Medeni Hali", "Kan Grubu").
QStringList relationsOnScreen();
QStringList maritalStates();
QStringList bloodGroups();

// What the family forms print, read when the command runs.
struct FamilyFormData {
    QVariantMap school;         // KOOPERATIF row of the active school (UNVANI, LOGO), may be empty
    QVariantMap student;        // KART row of the student
    QList<QVariantMap> members;  // AILE rows of the student, in SIRA order
};

class FamilyLogic : public shell::RecordLogic {
public:
    // `studentId` is the student's KART.SIRA (the card's CardLinkId).
    FamilyLogic(db::Connection &conn, session::Prompt &prompt, qint64 studentId);

    qint64 studentId() const { return m_studentId; }

    // The photograph of the current member as stored bytes; empty when there is none.
    QByteArray picture();
    // Puts the row into edit mode; the picture is written when the row is posted. An empty array
    // clears it.
    void setPicture(const QByteArray &bytes);

    // "Aile Bilgi Formu": the member shown, with the school's name and logo.
    FamilyFormData memberForm(const QString &schoolCode);
    // "Aile Detay Formu": the student and every member of the student.
    FamilyFormData detailForm(const QString &schoolCode);

protected:
    void applyDefaults(QVariantMap &row) override;
    void postExtras(const QVariantMap &row) override;

private:
    QVariantMap schoolRow(const QString &schoolCode);
    qint64 m_studentId;
    bool m_picturePending = false;
    QByteArray m_picture;
    QVariant m_pictureKey;
};

// The same forms read from the database: the member `memberId` (AILE.SIRA) of the student, or
// every member of the student.
FamilyFormData memberFormData(db::Connection &conn, const QString &schoolCode, qint64 studentId, qint64 memberId);
FamilyFormData detailFormData(db::Connection &conn, const QString &schoolCode, qint64 studentId);

// A student id handed over as text: the number, or 0 when the text is not a positive whole number.
qint64 studentIdFromText(const QString &text);

}  // namespace students::family
