// A small school that every catalogue report has something to print from: the reference
// tests' fixture, also used by the command-line tests.
#pragma once

#include "db/connection.h"
#include "support/seed.h"

#include <QDate>
#include <QTime>
#include <QStringList>
#include <QVariantMap>

namespace reference_school {

// One school with two enrolled students and one who left, with a little of everything the
// prints read: payment types, debits, payments, accrual rows, a bank with movements, a cheque
// and a note, family members, accidents, medicines and development rows.
inline void seed(db::Connection &conn)
{
    // The number 1 in BLGLKODU comes back as the text "1" in KOOPID on the students and on their
    // debits and payments. Change both together, or those rows no longer carry the school's
    // number.
    seed::row(conn, "KOOPERATIF", {{"BLGLKODU", 1}, {"UNVANI", "Papatya Anaokulu"}, {"ADI_SOYADI", "Ayşe Yılmaz"},
                                {"ADRESI", "Çiçek Sok. 5 Kadıköy"}, {"DOGYER", "İstanbul"}, {"TEL", "0216 123 45 67"},
                                {"EMAIL", "bilgi@papatya.example"}, {"FAIZTIPI", "Aylık"}});
    // SIRA is the value other tables repeat as KARTID, while CARIKODU (101, 102) returns as text
    // in invoices, staged fees and fixed assets. The rows are filled unevenly on purpose of use:
    // the first is nearly complete, the second has no work address or e-mail, and the third gives
    // six columns, so prints also meet absent values. ISLEM separates the enrolled, "NORMAL", from
    // the one who left, "AYRILDI".
    const QList<QVariantMap> students = {
        {{"SIRA", 1}, {"CARIKODU", 101}, {"ADI", "Çınar"}, {"SOYADI", "Öztürk"}, {"UNVANI", "Elif Öğretmen"},
         {"GRUBU", "Kat 1 / Papatya Sınıfı"}, {"OZEL_KODU3", "Sabahçı"}, {"EVADRESI", "Gül Sok. 3"}, {"EVILCE", "Kadıköy"},
         {"EVIL", "İstanbul"}, {"ILI", "İstanbul"}, {"ISADRES", "Bağdat Cad. 10"}, {"ISILCE", "Maltepe"}, {"ISIL", "İstanbul"},
         {"ISTEL", "0216 555 44 33"}, {"EVTEL", "0216 444 33 22"}, {"EVCEP", "0532 123 45 67"},
         {"E_MAIL", "ozturk@example.com"}, {"KIRACIADSOYAD", "Mehmet Öztürk"}, {"DOGUMTARIHI", QDate(2021, 3, 15)},
         {"KABULTARIHI", QDate(2015, 6, 20)}, {"TCKIMLIKNO", "12345678901"}, {"KABULSAYI", "Arh+"},
         {"EVEMAIL", "Hasan Şoför"}, {"ANAADI", "Zeynep"}, {"BABAADI", "Mehmet"}, {"ADRESI", "Gül Sok. 3 Kadıköy"},
         {"ISLEM", "NORMAL"}, {"KOOPID", "1"}},
        {{"SIRA", 2}, {"CARIKODU", 102}, {"ADI", "İlker"}, {"SOYADI", "Şahin"}, {"UNVANI", "Deniz Öğretmen"},
         {"GRUBU", "Kat 2 / Lale Sınıfı"}, {"OZEL_KODU3", "Öğlenci"}, {"EVADRESI", "Lale Sok. 7"}, {"EVILCE", "Üsküdar"},
         {"EVIL", "İstanbul"}, {"ILI", "İstanbul"}, {"EVCEP", "0533 765 43 21"}, {"KIRACIADSOYAD", "Gül Şahin"},
         {"DOGUMTARIHI", QDate(2020, 11, 2)}, {"TCKIMLIKNO", "10987654321"}, {"KABULSAYI", "0rh-"}, {"ISLEM", "NORMAL"},
         {"KOOPID", "1"}},
        {{"SIRA", 3}, {"CARIKODU", 103}, {"ADI", "Cem"}, {"SOYADI", "Ayrılan"}, {"ISLEM", "AYRILDI"}, {"KOOPID", "1"}},
    };
    // Each map goes in on its own because the key sets differ from student to student. The rows
    // must be there before the UPDATE on KART further down, which would otherwise match nothing.
    for (const QVariantMap &s : students)
        seed::row(conn, "KART", s);
    // The code in TURAD is what debits and payments store in ODEMETURU, and the label in ACIKLAMA
    // is copied as ODEMEAD into the accrual rows. A renamed type therefore has to be changed in
    // those rows too.
    seed::row(conn, "TURTANIM", {{"SIRA", 1}, {"TURAD", "AIDAT"}, {"ACIKLAMA", "Aylık Aidat"}});
    seed::row(conn, "TURTANIM", {{"SIRA", 2}, {"TURAD", "YEMEK"}, {"ACIKLAMA", "Yemek Ücreti"}});
    // SIRA does not identify a debit by itself: the general expense further down is also SIRA 1,
    // with KARTID 0. A lookup needs both values.
    seed::row(conn, "BORC", {{"SIRA", 1}, {"KARTID", 1}, {"TUTAR", 1500.0}, {"ISLEMTAR", QDate(2026, 9, 1)},
                          {"VADETAR", QDate(2026, 9, 10)}, {"ISLEMTUR", "Borç"}, {"ODEMETURU", "AIDAT"},
                          {"ACIKLAMA", "Eylül aidatı"}, {"PARABIRIMI", "TL"}, {"KOOPID", "1"}});
    // A second type and a half lira keep per-type totals and decimals visible. The first student's
    // debits come to 1500.00 + 450.50 = 1950.50, of which 450.50 is YEMEK.
    seed::row(conn, "BORC", {{"SIRA", 2}, {"KARTID", 1}, {"TUTAR", 450.5}, {"ISLEMTAR", QDate(2026, 10, 1)},
                          {"VADETAR", QDate(2026, 10, 10)}, {"ISLEMTUR", "Borç"}, {"ODEMETURU", "YEMEK"},
                          {"ACIKLAMA", "Ekim yemeği"}, {"PARABIRIMI", "TL"}, {"KOOPID", "1"}});
    // Pays part of the AIDAT debit: 1500 - 1000 leaves 500, the figure that the second accrual row
    // and the status row repeat. Changing this amount means changing those as well. MAKBUZNO is a
    // number here but text in the staged fee row.
    seed::row(conn, "ODEME", {{"SIRA", 1}, {"KARTID", 1}, {"TUTAR", 1000.0}, {"ODEMETARIHI", QDate(2026, 9, 5)},
                           {"ISLEMTAR", QDate(2026, 9, 5)}, {"ISLEMTUR", "Ödeme"}, {"ODEMETURU", "AIDAT"},
                           {"ACIKLAMA", "Eylül ödemesi"}, {"PARABIRIMI", "TL"}, {"MAKBUZNO", 17}, {"KOOPID", "1"}});
    // The accrual rows come as a pair under one TAHAKKUKTARIH, 15 October: first the debit, with
    // its full 1500 in KALAN, then the payment. The meal debit has no accrual row, so these
    // figures cover AIDAT alone.
    seed::row(conn, "TAHAKKUK", {{"SIRAKOD", 1}, {"KARTID", 1}, {"TAHAKKUKTARIH", QDate(2026, 10, 15)},
                              {"ISLEMTARIHI", QDate(2026, 9, 1)}, {"ISLEMTUR", "Borç"}, {"ODEMETURU", "AIDAT"},
                              {"ODEMEAD", "Aylık Aidat"}, {"TUTAR", 1500.0}, {"BORC", 1500.0}, {"ODENEN", 0.0},
                              {"FAIZ", 0.0}, {"KALAN", 1500.0}});
    // KALAN is a running balance and not this row's own amount: 1500 from the row before less 1000
    // paid gives 500. The rows make sense only in SIRAKOD order.
    seed::row(conn, "TAHAKKUK", {{"SIRAKOD", 2}, {"KARTID", 1}, {"TAHAKKUKTARIH", QDate(2026, 10, 15)},
                              {"ISLEMTARIHI", QDate(2026, 9, 5)}, {"ISLEMTUR", "Ödenen"}, {"ODEMETURU", "AIDAT"},
                              {"ODEMEAD", "Aylık Aidat"}, {"TUTAR", 1000.0}, {"BORC", 0.0}, {"ODENEN", 1000.0},
                              {"FAIZ", 0.0}, {"KALAN", 500.0}});
    // TOPLAM follows from the row's other amounts: 1500 - 1000 + 0 = 500, equal to the last KALAN
    // above. The key "TAHAKKUK TARIHI" contains a space, unlike TAHAKKUKTARIH in the accrual rows,
    // and the two spellings are not interchangeable.
    seed::row(conn, "DURUM", {{"SIRA", 1}, {"KARTID", 1}, {"TAHAKKUK TARIHI", QDate(2026, 10, 15)}, {"BORC", 1500.0},
                           {"ALACAK", 1000.0}, {"FAIZ", 0.0}, {"TOPLAM", 500.0}});
    // BANKANO "B01" ties the two movements below to this account.
    seed::row(conn, "BANKA", {{"SIRA", 1}, {"BANKANO", "B01"}, {"BANKAAD", "Ziraat Bankası"}, {"SUBE", "Kadıköy"},
                           {"HESAPNO", "TR120001000000001234567890"}, {"PARABIRIMI", "TL"}});
    // The bank side of the student's payment: the same 1000 on the same day, 5 September, with
    // KARTID 1. Money in stands in BORCTUTAR and money out in ALACAKTUTAR, with the unused side at
    // zero.
    seed::row(conn, "BANKAHAREKET", {{"SIRA", 1}, {"BANKANO", "B01"}, {"ODETAR", QDate(2026, 9, 5)}, {"BORCTUTAR", 1000.0},
                                  {"ALACAKTUTAR", 0.0}, {"ISLEMTIPI", "Yatan"}, {"DEKONT", "D-1"},
                                  {"ACIKLAMA", "Aidat yatırıldı"}, {"ADSOYAD", "Çınar Öztürk"}, {"KARTID", 1}});
    // An amount with eight digits before the decimal point needs two grouping marks and a wide
    // column, which small sums would not show. With the deposit above, in less out is 1000.00 -
    // 13952287.57 = -13951287.57, so a balance also goes negative. KARTID 0 means that no student
    // is involved.
    seed::row(conn, "BANKAHAREKET", {{"SIRA", 2}, {"BANKANO", "B01"}, {"ODETAR", QDate(2026, 9, 20)}, {"BORCTUTAR", 0.0},
                                  {"ALACAKTUTAR", 13952287.57}, {"ISLEMTIPI", "Çekilen"}, {"DEKONT", "D-2"},
                                  {"ACIKLAMA", "Kira ödemesi"}, {"ADSOYAD", "Ev Sahibi"}, {"KARTID", 0}});
    // Cheques and notes share this table and are told apart by ISLEMAD. BANKANO holds the bank's
    // name here, not the code "B01" that the bank movements use, so joining it to BANKA by BANKANO
    // finds nothing.
    seed::row(conn, "CEKSENET", {{"SIRA", 1}, {"KARTID", 1}, {"ADSOYAD", "Mehmet Öztürk"}, {"TARIHI", QDate(2026, 11, 1)},
                              {"CEKSENETNO", "C-100"}, {"YERI", "İstanbul"}, {"BANKANO", "Ziraat Bankası"},
                              {"SUBE", "Kadıköy"}, {"TUTAR", 500.0}, {"BIRIMI", "TL"}, {"ISLEMAD", "Çek İşlemi"}, {"BAG", 1}});
    // The note has a guarantor in KEFILADSOYAD and gives no bank or branch, the reverse of the
    // cheque. An unfiltered sum over the student's two rows is 500 + 750 = 1250.
    seed::row(conn, "CEKSENET", {{"SIRA", 2}, {"KARTID", 1}, {"ADSOYAD", "Mehmet Öztürk"}, {"TARIHI", QDate(2026, 12, 1)},
                              {"CEKSENETNO", "S-200"}, {"YERI", "İstanbul"}, {"TUTAR", 750.0}, {"BIRIMI", "TL"},
                              {"KEFILADSOYAD", "Ali Kefil"}, {"ISLEMAD", "Senet İşlemi"}, {"BAG", 1}});
    // ORTAKNO here equals the student's SIRA, 1. In the staged fee row the column of the same name
    // holds "101", the student's CARIKODU, so the two cannot be joined alike.
    seed::row(conn, "AILE", {{"SIRA", 1}, {"ORTAKNO", 1}, {"ADI", "Mehmet"}, {"SOYADI", "Öztürk"}, {"AILEDURUM", "Babası"},
                          {"MEDHAL", "EVLİ"}, {"TCKIMLIK", "11111111111"}, {"CEPTEL", "0532 111 22 33"},
                          {"DOGTAR", QDate(1988, 4, 12)}, {"DOGYER", "İzmir"}, {"EMAIL", "mehmet@example.com"}});
    // Leaves out the identity number, birthplace and e-mail, so a family print also has to cope
    // with a half-filled person. Both parents' first names agree with BABAADI and ANAADI on the
    // student.
    seed::row(conn, "AILE", {{"SIRA", 2}, {"ORTAKNO", 1}, {"ADI", "Zeynep"}, {"SOYADI", "Öztürk"}, {"AILEDURUM", "Annesi"},
                          {"MEDHAL", "EVLİ"}, {"CEPTEL", "0533 222 33 44"}, {"DOGTAR", QDate(1990, 1, 30)}});
    // The row has no KARTID. SIRA and SIRAKODU are both 1, so a print that joins on the wrong one
    // of them would still find this accident.
    seed::row(conn, "KAZA", {{"SIRAKODU", 1}, {"SIRA", 1}, {"TARIH", QDate(2026, 10, 3)}, {"NEREDE", "Bahçe"},
                          {"OLAY", "Salıncaktan düştü"}, {"YAPILANMUDAHALE", "Buz uygulandı"}, {"BILGIVERILEN", "Annesi"}});
    seed::row(conn, "ILAC", {{"SIRA", 1}, {"ILACADI", "Şurup"}, {"MIKTARI", 5}, {"ACIKLAMA", "Öğle yemeğinden sonra"}});
    // Height and weight carry one decimal, so rounding to whole numbers would show in the print.
    seed::row(conn, "GELISIM", {{"SIRA", 1}, {"TARIH", QDate(2026, 9, 15)}, {"BOY", 98.5}, {"KILO", 15.2},
                             {"ACIKLAMA", "Yaşına uygun"}});
    // The three ISLEM rows share SIRAKOD 1, and ISLEMAD is what separates incoming calls, outgoing
    // calls and meeting decisions. A query by SIRAKOD alone mixes them. ADI and SOYADI hold two
    // full names here, the student's and the parent's.
    seed::row(conn, "ISLEM", {{"SIRAKOD", 1}, {"ISLEMAD", "Gelen Telefon Görüşmesi"}, {"ISLEMTIPI", "Giriş"},
                              {"TARIH", QDate(2026, 10, 6)}, {"UYEKOD", "1"}, {"ADI", "Çınar Öztürk"}, {"SOYADI", "Mehmet Öztürk"},
                              {"GORUSULENKISI", "Annesi"}, {"FAX", "0532 123 45 67"}, {"ACIKLAMA", "Servis saati soruldu"}});
    // No UYEKOD is given, so this caller is known by the name text alone, which is that of the
    // student who left.
    seed::row(conn, "ISLEM", {{"SIRAKOD", 1}, {"ISLEMAD", "Aranan Telefon Görüşmesi"}, {"ISLEMTIPI", "Çıkış"},
                              {"TARIH", QDate(2026, 10, 2)}, {"ADI", "Cem Ayrılan"}, {"ACIKLAMA", "Kayıt yenileme"}});
    // KONU is HTML with two paragraphs and a bold part, so a print that treats it as plain text
    // would show the tags. Its "%10" also looks like a place marker to QString::arg, and would be
    // replaced if the text were used as a pattern.
    seed::row(conn, "ISLEM", {{"SIRAKOD", 1}, {"ISLEMAD", "Toplantı Karar Defteri"}, {"ISLEMTIPI", "Giriş"},
                              {"TARIH", QDate(2026, 9, 20)}, {"ACIKLAMA", "2026/4"}, {"KURUMAD", "İlçe Milli Eğitim"},
                              {"KARGOAD", "Ayşe Yılmaz, Elif Kaya"}, {"ICINDEKILER", "Servis ücretleri"},
                              {"KONU", "<p>Servis ücretleri <b>%10</b> artırıldı.</p><p>Oy birliğiyle kabul edildi.</p>"}});
    // General income and expenses (KARTID = 0), numbered apart from the students' rows.
    seed::row(conn, "BORC", {{"SIRA", 1}, {"KARTID", 0}, {"ISLEMTAR", QDate(2026, 9, 12)}, {"ODEMETURU", "YEMEK"},
                          {"ODEMEAD", "Yemek Ücreti"}, {"EVRAKNO", 4711}, {"HIZMETTUR", "Fatura"}, {"GRUP", "Öz Gıda Ltd."},
                          {"CARINO", "1"}, {"ACIKLAMA", "Eylül erzakı"}, {"OZELKOD", "Mutfak"}, {"ISLEMTUR", "Nakit"},
                          {"ODEME", "Ödendi"}, {"ODEMETIPI", "Nakit"}, {"FIYATI", 1000.0}, {"KDV", 18}, {"ISKONTO", 0},
                          {"PARABIRIMI", "TL"}, {"TUTAR", 1180.0}, {"TUR", "Borç"}, {"ISLEMTIPI", "Genel Gider Masraf Girişi"}});
    // The amount includes tax: 500 plus 8% is 540, as the expense above is 1000 plus 18%, 1180.
    // Without a filter on KARTID, the payments table adds up to 1000 + 540 = 1540. EVRAKNO is text
    // here and a number on the expense, so both forms reach the prints.
    seed::row(conn, "ODEME", {{"SIRA", 1}, {"KARTID", 0}, {"ODEMETARIHI", QDate(2026, 9, 14)}, {"VADETAR", QDate(2026, 9, 15)},
                           {"ODEMETURU", "AIDAT"}, {"ODEMEAD", "Aylık Aidat"}, {"EVRAKNO", "G-7"}, {"ACIKLAMA", "Kermes geliri"},
                           {"OZELKOD", "Etkinlik"}, {"ISLEMTUR", "Nakit"}, {"ODEME", "Ödendi"}, {"FIYATI", 500.0}, {"KDV", 8},
                           {"PARABIRIMI", "TL"}, {"TUTAR", 540.0}, {"TUR", "Alacak"}, {"ISLEMTIPI", "Genel Gelir Girişi"}});
    // A supplier whose debt the general expense above paid in part.
    seed::row(conn, "CARI", {{"BLRSKODU", 1.0}, {"CARIKODU", "1"}, {"UNVANI", "Öz Gıda Ltd."}, {"ADI", "Hakan"},
                          {"SOYADI", "Öztürk"}, {"TEL1", "0216 333 22 11"}, {"ADRESI", "Sanayi Cad. 12"}, {"ILCESI", "Ataşehir"},
                          {"ILI", "İstanbul"}, {"VERGI_DAIRESI", "Kozyatağı"}, {"VERGI_NO", "1234567890"}});
    // CARINO "1" matches the supplier's CARIKODU and the CARINO of the general expense. The debt
    // of 2500 less the 1180 spent there leaves 1320.
    seed::row(conn, "CARIKART", {{"BILKOD", 1.0}, {"CARINO", "1"}, {"UNVANI", "Öz Gıda Ltd."}, {"ISLEMTAR", QDate(2026, 9, 1)},
                              {"OZELKOD", "Yemek Ücreti"}, {"EVRAKNO", "F-2026/88"}, {"ISLEMTURU", "Nakit"}, {"TUTAR", 2500.0},
                              {"TUTARTUR", "TL"}});
    // A second student's status row owing 0.50, one student marked as warned, sued and sent to
    // enforcement.
    seed::row(conn, "DURUM", {{"SIRA", 2}, {"KARTID", 2}, {"TAHAKKUK TARIHI", QDate(2026, 10, 15)}, {"BORC", 300.0},
                              {"ALACAK", 299.5}, {"FAIZ", 0.0}, {"TOPLAM", 0.5}, {"BIRIM", "TL"}});
    // The marks are the text 'True', so a filter must compare with that spelling. Only the first
    // student gets them, the one who owes 500.00; the second owes 0.50 and stays unmarked, which
    // keeps filters by mark and by smallest debt distinguishable.
    conn.execute(QStringLiteral("UPDATE KART SET BELGE5 = 'True', BELGE6 = 'True', BELGE7 = 'True' "
                                "WHERE SIRA = 1"));
    // A quick fee line staged on a workstation, not posted yet: its collection receipt.
    seed::row(conn, "TEMPALACAK", {{"SIRA", 1}, {"KARTID", 1}, {"ORTAKNO", "101"}, {"EVRAKNO", "Çınar Öztürk"},
                                   {"ISLEMTAR", QDate(2026, 10, 2)}, {"ODEMETURU", "AIDAT"}, {"ACIKLAMA", "Ekim aidatı"},
                                   {"OZELKOD", "Nakit"}, {"MAKBUZNO", "57"}, {"TUTAR", 1250.0}, {"PARABIRIMI", "TL"},
                                   {"ISLEMTUR", "OFIS-1"}, {"TUR", "HIZLIAIDAT"}});
    // Daily logs: shuttle, fixed assets, events, menus.
    seed::row(conn, "SERVIS", {{"SIRA", 1}, {"ISLEM", "Servis İşlemi"}, {"ISLEMTAR", QDate(2026, 9, 1)}, {"OGRENCINO", "1"},
                               {"OGRENCIADSOYAD", "Çınar Öztürk"}, {"VELIADSOYAD", "Mehmet Öztürk"},
                               {"SORUMLUOGRETMEN", "Elif Kaya"}, {"KARSILAYANKISI", "Zeynep Öztürk"},
                               {"KARSILAYANKISITEL", "0532 123 45 67"}, {"SERVISADI", "Papatya 1"}, {"SOFOR", "Hasan Er"},
                               {"SOFORTEL", "0533 000 11 22"}, {"ARACPLAKASI", "34 ABC 123"}, {"GUZERGAH", "Moda - Kadıköy"}});
    // Same day as the first shuttle row but another SERVISADI, so a print grouped by shuttle gets
    // two groups of one. Parent, telephone and plate are left out.
    seed::row(conn, "SERVIS", {{"SIRA", 2}, {"ISLEM", "Servis İşlemi"}, {"ISLEMTAR", QDate(2026, 9, 1)}, {"OGRENCINO", "2"},
                               {"OGRENCIADSOYAD", "Deniz Şahin"}, {"SERVISADI", "Papatya 2"}, {"SOFOR", "Veli Şen"},
                               {"GUZERGAH", "Üsküdar"}});
    // Assigned to a person and tied to the first student through ISNO and ISCARIKODU.
    seed::row(conn, "DEMIRBAS", {{"SIRAKODU", 1}, {"ALISTARIHI", QDate(2026, 8, 20)}, {"ADI", "Çalışma Masası"},
                                 {"CINSI", "Mobilya"}, {"ZIMMETLI", "Ayşe Yılmaz"}, {"SERINO", "M-1"}, {"BELGENO", "F-2026/18"},
                                 {"ADEDI", 4}, {"TUTARI", 12500.5}, {"ISNO", 1}, {"ISCARIKODU", "101"},
                                 {"ISUNVANI", "Çınar Öztürk"}, {"ISLEMAD", "Demirbaş İşlemi"}});
    // Has no holder, serial number or document. The two TUTARI values add up to 12500.50 + 899.90
    // = 13400.40.
    seed::row(conn, "DEMIRBAS", {{"SIRAKODU", 2}, {"ALISTARIHI", QDate(2026, 8, 21)}, {"ADI", "Lego Seti"}, {"ADEDI", 2},
                                 {"TUTARI", 899.9}, {"ISLEMAD", "Demirbaş İşlemi"}});
    // Date and time of day are stored in separate columns, here 09:30 to 15:00 on one day.
    // KATILIMSAYISI 18 is a stored figure, not a count of the single participant row below. The
    // keys ATKINLIKUCRETI and EKINLIKICERIGI are spelled unlike ETKINLIKACIKLAMA, so copy them
    // exactly.
    seed::row(conn, "ORGANIZASYON", {{"SIRA", 1}, {"ORGANIZASYONADI", "Gezi"}, {"NOT1", "Hayvanat Bahçesi Gezisi"},
                                     {"BASLANGICTARIHI", QDate(2026, 10, 14)}, {"BITISTARIHI", QDate(2026, 10, 14)},
                                     {"BASTIME", QTime(9, 30)}, {"BITTIME", QTime(15, 0)}, {"ATKINLIKUCRETI", 250.0},
                                     {"UCRETITESLIMALAN", "Elif Kaya"}, {"KATILIMSAYISI", 18}, {"ETKINLIKACIKLAMA", "Öğle yemeği dahil"},
                                     {"EKINLIKICERIGI", "Hayvanları tanıyalım"}, {"VELIONAYLIYORMU", "Var"}});
    // SIRA is the event's number, and OGRENCINO is the student's SIRA as text. Consent and payment
    // are words, "Var" and "Ödedi", not booleans.
    seed::row(conn, "ORGANIZASYONDETAY", {{"SIRA", 1}, {"ISLEMTARIHI", QDate(2026, 10, 1)}, {"OGRENCINO", "1"},
                                          {"ADSOYAD", "Çınar Öztürk"}, {"VELIADSOYAD", "Mehmet Öztürk"}, {"VELITEL", "0532 123 45 67"},
                                          {"VELIIZNI", "Var"}, {"UCRETI", 250.0}, {"ODEDI", "Ödedi"}, {"TESLIMALAN", "Elif Kaya"},
                                          {"TESLIMEDEN", "Mehmet Öztürk"}});
    // One row is a whole week, Monday 7 to Friday 11 September, with a column for each day and
    // meal. Only Monday's three meals and one Friday column are filled, so the other cells test
    // blanks.
    seed::row(conn, "YEMEK", {{"SIRA", 1}, {"BASTAR", QDate(2026, 9, 7)}, {"BITTAR", QDate(2026, 9, 11)},
                              {"MENUHAZIRLAYAN", "Şükrü Aşçı"}, {"ISLEM", "Yemek Listesi"}, {"PAZARTESISABAH", "Peynir, zeytin, süt"},
                              {"PAZARTESIOGLE", "Mercimek çorbası, pilav"}, {"PAZARTESIAKSAM", "Meyve"}, {"CUMAAKSA", "Sütlaç"}});
    // Unlike the weekly row, this is a single day with one column per meal, and the name of the
    // person preparing the menu is in MENU.
    seed::row(conn, "AYLIKYEMEK", {{"SIRA", 1}, {"TARIH", QDate(2026, 9, 1)}, {"MENU", "Şükrü Aşçı"}, {"SABAH", "Omlet"},
                                   {"OGLE", "Kuru fasulye, pilav"}, {"AKSAM", "Kek"}, {"ISLEM", "Yemek Listesi"}});
    // Invoices: a purchase invoice with two lines and a sales invoice with one.
    seed::row(conn, "FATURA", {{"SIRA", 1}, {"TIPI", "Alış Faturası"}, {"TESLIMNO", "1"}, {"FATURANO", "A-100"},
                               {"FATURATAR", QDate(2026, 10, 5)}, {"CARIKOD", "101"}, {"UNVANI", "Mehmet Öztürk"},
                               {"AD", "Çınar"}, {"SOYAD", "Öztürk"}, {"ISADRES", "Gül Sok. 3"}, {"ISILCE", "Kadıköy"},
                               {"ISIL", "İstanbul"}, {"VERGI_DAIRESI", "Kadıköy"}, {"VERGI_NO", "1234567890"},
                               {"GIDERTIPI", "Fatura İşlemi"}});
    // SIRA repeats the invoice's number and is not a line number, which is why both lines of the
    // first invoice have 1. The amount includes tax: 1 x 1000 plus 18% is 1180.
    seed::row(conn, "FATURADETAY", {{"SIRA", 1}, {"STOKKODU", "AIDAT"}, {"STOKADI", "Aylık Aidat"}, {"MIKTARI", 1},
                                    {"FIYATI", 1000.0}, {"KDV", 18}, {"TUTARI", 1180.0}});
    // 3 x 20 is 60, plus 8% is 64.80. With the line above, the invoice has two tax rates: net
    // 1060.00, tax 180.00 + 4.80 = 184.80, total 1244.80. This line has no STOKKODU.
    seed::row(conn, "FATURADETAY", {{"SIRA", 1}, {"STOKADI", "Kırtasiye"}, {"MIKTARI", 3}, {"FIYATI", 20.0}, {"KDV", 8},
                                    {"TUTARI", 64.8}});
    // Leaves out the address and tax office that the purchase invoice has, and falls in the next
    // month, so type and date filters each pick one invoice.
    seed::row(conn, "FATURA", {{"SIRA", 2}, {"TIPI", "Satış Faturası"}, {"TESLIMNO", "2"}, {"FATURANO", "S-7"},
                               {"FATURATAR", QDate(2026, 11, 2)}, {"CARIKOD", "102"}, {"UNVANI", "Gül Şahin"},
                               {"AD", "İlker"}, {"SOYAD", "Şahin"}, {"GIDERTIPI", "Fatura İşlemi"}});
    seed::row(conn, "FATURADETAY", {{"SIRA", 2}, {"STOKKODU", "AIDAT"}, {"STOKADI", "Aylık Aidat"}, {"MIKTARI", 1},
                                    {"FIYATI", 1000.0}, {"KDV", 18}, {"TUTARI", 1180.0}});
    // Comes after the last write: rows in an open transaction cannot be relied on from another
    // connection and are lost if this one closes. The function neither clears tables nor looks for
    // earlier rows, so start from a database without them.
    conn.commit();
}

}  // namespace reference_school
