/*
 * Lays out the list columns and the three editors of a group record and binds them to its fields;
 * reading and saving are left to RecordDialog and the logic, and the logic's title tells income
 * from expenses.
 */
#include "groupsview.h"

#include <QFormLayout>
#include <QLineEdit>

namespace books::expenses {

GroupsDialog::GroupsDialog(GroupsLogic &logic, QWidget *parent)
    : RecordDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short),
                   {{QStringLiteral("SIRA"), QStringLiteral("Sıra No")},
                    {QStringLiteral("GRUPAD"), QStringLiteral("Grup Adı")},
                    {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                   parent)
{
    setWindowTitle(logic.title());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    auto *id = idEditor(90, editors);
    m_name = textEditor(80, editors);
    auto *description = textEditor(90, editors);
    form->addRow(QStringLiteral("Sıra No"), id);
    form->addRow(QStringLiteral("Adı"), m_name);
    form->addRow(QStringLiteral("Açıklama"), description);
    // The names given to the binder are column names of the group table, so they must change
    // together with the table and with the list columns above.
    binder().bind(QStringLiteral("SIRA"), id);
    binder().bind(QStringLiteral("GRUPAD"), m_name);
    binder().bind(QStringLiteral("ACIKLAMA"), description);
    build(QStringLiteral("Grup Tanım"), editors, m_name, QSize(640, 480));
}

}  // namespace books::expenses
