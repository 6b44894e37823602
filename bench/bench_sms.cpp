// Bulk SMS to 1,000 numbers through a provider of our own on 127.0.0.1: NetGSM with several
// requests at once, against its target of 50 messages a second, and CMFcell one at a time with
// the provider's 100 ms pause after each, against 1,000 x 100 ms.
#include "messaging/smsgateway.h"
#include "support/smsprovider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int Numbers = 1000;
    QList<messaging::SmsMessage> messages;
    for (int i = 0; i < Numbers; ++i)
        messages << messaging::SmsMessage{QStringLiteral("542%1").arg(i, 7, 10, QLatin1Char('0')),
                                          messaging::prepareSmsText(QStringLiteral("Yarın okulumuzda veli toplantısı var."))};
    testing_support::FakeProvider provider;
    messaging::SmsEndpoints endpoints;
    endpoints.netgsm = provider.url();
    endpoints.cmfcell = provider.url();

    QElapsedTimer t;
    t.start();
    const messaging::SmsRun netgsm = messaging::sendSms({QStringLiteral("okul"), QStringLiteral("x"), QStringLiteral("VELMORA"), QString()},
                                                        endpoints, messages);
    const double netgsmSeconds = t.elapsed() / 1000.0;
    const double rate = Numbers / netgsmSeconds;
    std::printf("NetGSM:  %d sent, %d failed in %.3f s = %.0f messages/s (target >= 50) %s\n", netgsm.sentCount(),
                netgsm.failedCount(), netgsmSeconds, rate, rate >= 50 && netgsm.failedCount() == 0 ? "ok" : "MISSED");

    t.restart();
    const messaging::SmsRun cmf = messaging::sendSms({QStringLiteral("okul"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("Cmfcell")},
                                                     endpoints, messages);
    const double cmfSeconds = t.elapsed() / 1000.0;
    const double over = cmfSeconds / (Numbers * 0.1) - 1.0;
    std::printf("CMFcell: %d sent, %d failed in %.3f s, %.1f %% over 1,000 x 100 ms (target <= 10 %%) %s\n",
                cmf.sentCount(), cmf.failedCount(), cmfSeconds, over * 100, over <= 0.10 && cmf.failedCount() == 0 ? "ok" : "MISSED");
    return 0;
}
