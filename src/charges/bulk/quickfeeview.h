// The dialog "Hızlı Aidat Ödeme İşlemi": this workstation's quick fee lines with their student,
// type and bank drop-downs, the receipts of the focused line's student, and the posting.
#pragma once

#include "quickfee.h"
#include "stagingview.h"

namespace charges::bulk {

class QuickFeeDialog : public StagingDialog {
    Q_OBJECT
public:
    // `printReceipts` previews the receipts of a student's lines; without it the command is disabled.
    QuickFeeDialog(QuickFeeLogic &logic, session::Prompt &prompt, std::function<void(qint64, QWidget *)> printReceipts,
                   QWidget *parent = nullptr);
    static const QList<charges::debit::EntryTableModel::Column> &columnList();
    static QString postCaption() { return QStringLiteral("Öğrencilere Aidat  Dağıt   "); }
    static QString receiptCaption() { return QStringLiteral("Tahsilat Makbuzu Bas"); }

    // The drop-downs' choices, as their double click takes them.
    void chooseStudent(int row);
    void chooseBank(int row);
    // "Öğrencilere Aidat  Dağıt   " with a progress display; true when posted and closed.
    bool sendFees();
    void printReceipts();

private:
    QuickFeeLogic &m_fees;
    std::function<void(qint64, QWidget *)> m_printReceipts;
};

}  // namespace charges::bulk
