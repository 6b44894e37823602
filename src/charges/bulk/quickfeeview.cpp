/*
 * Shows the quick fee lines in a grid and turns drop-down choices and commands into calls on the
 * logic. A choice travels from the list as a row index, is checked, and is then written to the
 * focused line by the logic. Posting runs through the base class's runSend(), and printing goes to
 * a callback supplied by whoever opens the dialog. The logic is held by reference and must outlive
 * the dialog.
 */
#include "quickfeeview.h"

#include "session/prompt.h"
#include "shell/widgets.h"

#include <QAction>
#include <QTableView>

namespace charges::bulk {

using Column = charges::debit::EntryTableModel::Column;
using Kind = charges::debit::EntryTableModel::Kind;

const QList<Column> &QuickFeeDialog::columnList()
{
    static const QList<Column> columns{
        {col::Student, QStringLiteral("Kart ID"), Kind::Number},
        {col::Number, QStringLiteral("Öğrenci No"), Kind::Text},
        {col::Name, QStringLiteral("Ad Soyad"), Kind::Text, false},
        {col::Date, QStringLiteral("İşlem Tarihi"), Kind::Date},
        {col::Type, QStringLiteral("Ödeme Türü"), Kind::Text},
        {col::Code, QStringLiteral("Ödeme Tipi"), Kind::Text},
        {col::Receipt, QStringLiteral("Makbuz No"), Kind::Text},
        {col::Amount, QStringLiteral("Tutar"), Kind::Money},
        {col::Currency, QStringLiteral("Para Birimi"), Kind::Text},
        {col::Bank, QStringLiteral("Banka No"), Kind::Text},
        {col::Description, QStringLiteral("Açıklama"), Kind::Text},
        {col::Slip, QStringLiteral("Dekont No"), Kind::Text, true, true},
    };
    return columns;
}

QuickFeeDialog::QuickFeeDialog(QuickFeeLogic &logic, session::Prompt &prompt,
                               std::function<void(qint64, QWidget *)> printReceipts, QWidget *parent)
    : StagingDialog(logic, prompt, QuickFeeLogic::caption(), columnList(), parent),
      m_fees(logic),
      m_printReceipts(std::move(printReceipts))
{
    setObjectName(QStringLiteral("frmhizliaidat"));
    addCommand(postCaption(), [this] { sendFees(); });
    // Within the constructor the plain name printReceipts means the parameter, so this-> is needed
    // to reach the method. The parameter has already been moved from, which is why the enabled
    // state is taken from the member.
    addCommand(receiptCaption(), [this] { this->printReceipts(); })->setEnabled(bool(m_printReceipts));
    QTableView *grid = view();
    // A Qt view does not take ownership of its delegates; giving the dialog as parent is what gets
    // this one deleted.
    grid->setItemDelegateForColumn(model()->columnOf(col::Code),
                                   new charges::debit::ChoiceDelegate(QuickFeeLogic::paymentMethods(), this));
    setColumnWidths({{col::Student, 70}, {col::Number, 90}, {col::Name, 180}, {col::Date, 100}, {col::Type, 90},
          {col::Code, 100}, {col::Receipt, 90}, {col::Amount, 110}, {col::Currency, 90}, {col::Bank, 80}});
    setTypeDropDown(QStringLiteral("Tür No"), QStringLiteral("Tür Adı"), col::Code);
    // The rows are rebuilt at each opening in the order of students(), because the index of the
    // chosen row is used directly as an index into that list. Sorting or filtering here would pick
    // the wrong student.
    setDropDown(col::Number, [this] {
        QList<QStringList> rows;
        for (const QVariantMap &s : m_fees.students())
            rows << QStringList{s.value(QStringLiteral("CARIKODU")).toString(), s.value(QStringLiteral("ADI")).toString(),
                                s.value(QStringLiteral("SOYADI")).toString(), s.value(QStringLiteral("GRUBU")).toString(),
                                s.value(QStringLiteral("UNVANI")).toString()};
        chooseStudent(choose(QStringLiteral("Öğrenci"),
                             {QStringLiteral("Öğrenci No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                              QStringLiteral("Kat Sınıf"), QStringLiteral("Öğretmeni")},
                             rows));
    });
    // The same index rule applies to banks().
    setDropDown(col::Bank, [this] {
        QList<QStringList> rows;
        for (const ledger::BankItem &b : m_fees.banks())
            rows << QStringList{b.number, b.name, b.branch};
        chooseBank(choose(QStringLiteral("Banka"), {QStringLiteral("Banka No"), QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı")},
                          rows));
    });
    finish(QSize(1340, 620));
}

void QuickFeeDialog::chooseStudent(int row)
{
    // A negative row means nothing was chosen, and without a current grid row there is no line to
    // fill. The upper bound is left to the logic's chooseStudent().
    if (row < 0 || model()->currentGridRow() < 0)
        return;
    // Done before the choice is written, so text still sitting in a cell editor cannot overwrite
    // it afterwards.
    commitEditor();
    m_fees.chooseStudent(row);
    focusColumn(col::Date);
}

void QuickFeeDialog::chooseBank(int row)
{
    // Unlike for students, the upper bound is tested here, because this method indexes banks()
    // itself to get the number.
    if (row < 0 || row >= m_fees.banks().size() || model()->currentGridRow() < 0)
        return;
    commitEditor();
    m_fees.chooseBank(m_fees.banks()[row].number);
    focusColumn(col::Description);
}

bool QuickFeeDialog::sendFees()
{
    return runSend([this](const SendProgress &progress) { return m_fees.sendFees(progress); });
}

void QuickFeeDialog::printReceipts()
{
    // The command is disabled in this case, but the method is public, and calling an empty
    // std::function would throw std::bad_function_call.
    if (!m_printReceipts)
        return;
    // This saves the line being edited, so staged data can change even when no receipt follows. A
    // result of 0 stands for a refused save as well as for a line without a student, and both end
    // in the message below.
    const qint64 student = m_fees.studentForReceipt();
    if (student <= 0) {
        m_prompt.message(QStringLiteral("Makbuz basmak için önce öğrencisi seçilmiş bir satıra geliniz."));
        return;
    }
    m_printReceipts(student, this);
}

}  // namespace charges::bulk
