/*
 * Builds the two record dialogs on top of RecordDialog. Each constructor passes the grid's columns
 * and headings to the base, creates its editors, lays them out in a form, binds each editor to a
 * column and ends with build(). Editors and columns are joined only by the column name given to
 * the binder, so a column renamed in the table has to be renamed here in the grid list and in the
 * binding.
 */
#include "definitionsview.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace students {

namespace {

// The box is not editable, which is the Qt default, so the user can choose only from the given
// items and cannot type a new one.
QComboBox *listBox(const QStringList &items, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

}  // namespace

// One dialog serves both tables: the name column and the id caption are asked of the logic, so the
// grid list and the bindings follow the table it was made for. With the class list the name box is
// bound to GRUPAD, with the student groups to KURAAD.
GroupListDialog::GroupListDialog(GroupListLogic &logic, QWidget *parent)
    : RecordDialog(logic, shell::RecordCaptions::of(shell::CaptionSet::Short),
                   {{QStringLiteral("SIRA"), logic.idCaption()},
                        {logic.nameColumn(), QStringLiteral("Grup Adı")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                       parent)
{
    setWindowTitle(groupListScreen());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    m_id = idEditor(90, editors);
    m_name = textEditor(80, editors);
    m_description = textEditor(90, editors);
    form->addRow(logic.idCaption(), m_id);
    form->addRow(QStringLiteral("Adı"), m_name);
    form->addRow(QStringLiteral("Açıklama"), m_description);
    binder().bind(QStringLiteral("SIRA"), m_id);
    binder().bind(logic.nameColumn(), m_name);
    binder().bind(QStringLiteral("ACIKLAMA"), m_description);
    // Comes last because it is handed the finished editors widget and m_name, which must exist by
    // then.
    build(groupListScreen(), editors, m_name, QSize(640, 480));
}

// SIRA is shown in the form but is not among the grid's columns. The captions are spelled out here
// instead of being taken from a CaptionSet.
ObjectivesDialog::ObjectivesDialog(ObjectivesLogic &logic, QWidget *parent)
    : RecordDialog(logic,
                       {QStringLiteral("İlk Kayıt"), QStringLiteral("Önceki Kayıt"), QStringLiteral("Sonraki Kayıt"),
                        QStringLiteral("Son Kayıt"), QStringLiteral("Yeni"), QStringLiteral("Kaydet"),
                        QStringLiteral("Sil"), QStringLiteral("Çıkış")},
                       {{QStringLiteral("GRUP1"), QStringLiteral("Aylık")},
                        {QStringLiteral("GRUP2"), QStringLiteral("Alan")},
                        {QStringLiteral("AMAC"), QStringLiteral("Amaç")},
                        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")}},
                       parent)
{
    setWindowTitle(objectivesScreen());
    auto *editors = new QWidget(this);
    auto *form = new QFormLayout(editors);
    m_id = idEditor(90, editors);
    m_ageBand = listBox(ObjectivesLogic::ageBands(), editors);
    m_area = listBox(ObjectivesLogic::areas(), editors);
    m_objective = listBox(ObjectivesLogic::objectives(), editors);
    m_description = textEditor(220, editors);
    form->addRow(QStringLiteral("Sıra No"), m_id);
    form->addRow(QStringLiteral("Aylık"), m_ageBand);
    form->addRow(QStringLiteral("Alan"), m_area);
    form->addRow(QStringLiteral("Amaç"), m_objective);
    form->addRow(QStringLiteral("Açıklama"), m_description);
    binder().bind(QStringLiteral("SIRA"), m_id);
    binder().bind(QStringLiteral("GRUP1"), m_ageBand);
    binder().bind(QStringLiteral("GRUP2"), m_area);
    binder().bind(QStringLiteral("AMAC"), m_objective);
    binder().bind(QStringLiteral("ACIKLAMA"), m_description);
    build(objectivesScreen(), editors, m_ageBand, QSize(640, 480));
}

}  // namespace students
