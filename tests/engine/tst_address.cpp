#include "engine/Address.h"

#include "base/step.h"
#include "engine/RequestLimit.h"
#include "engine/WBCustomizer.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;
using engine::Address;

namespace {

struct StubBrowser : engine::WebBrowser
{
    std::vector<engine::HistoryEntry> back{{u"Near"_s, u"http://near/"_s}, {u"Far"_s, u"http://far/"_s}};
    int clicks = 3;

    void Navigate2(const QString &) override {}
    void Refresh2(int) override {}
    void Stop() override {}
    void GoBack() override {}
    void GoForward() override {}
    QVariant ExecWB(int, int, const QVariant &) override { return {}; }
    QString LocationURL() const override { return {}; }
    QString LocationName() const override { return {}; }
    bool Silent() const override { return false; }
    void setSilent(bool) override {}
    bool RegisterAsBrowser() const override { return false; }
    void setRegisterAsBrowser(bool) override {}
    void Exec(int, int, int) override {}
    QVariant ambientProperty(int) const override { return {}; }
    void setAmbientProperty(int, const QVariant &) override {}
    int userClicks() const override { return clicks; }
    void clearUserClicks() override { clicks = 0; }
    std::vector<engine::HistoryEntry> backEntries() const override { return back; }
    std::vector<engine::HistoryEntry> forwardEntries() const override { return {}; }
    void setExposed(bool) override {}
};

} // namespace

/// The parts of the engine layer that need no engine.
class AddressTest : public QObject
{
    Q_OBJECT
private slots:
    void completion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *text, const char *expected) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("http://example.com/a?b#c", "http://example.com/a?b#c");
        row("  HTTPS://Example.com ", "https://example.com");
        row("example.com", "http://example.com");
        row("example.com./x y", "http://example.com./x%20y");
        row("localhost:8080/x", "http://localhost:8080/x");
        row("LOCALHOST", "http://localhost");
        row("127.0.0.1:80", "http://127.0.0.1:80");
        row("[::1]:99/x", "http://[::1]:99/x");
        row("www.müller.de", "http://www.xn--mller-kva.de");
        row("", "about:blank");
        row("about:blank", "about:blank");
        row("data:text/plain,x", "data:text/plain,x");
        row("corvane://www/qtour/index.html", "corvane://www/qtour/index.html");
        row("view-source:http://example.com/", "view-source:http://example.com/");
        // No addresses: words, numbers, nonsense, and what nobody may open.
        for (const char *text :
             {"hello", "hello world.txt", "3.14", "1.2.3.4.5", "300.1.1.1", "a..b", "http://", "joe@example.com",
              "javascript:alert(1)", "JavaScript:alert(1)", "chrome://version", "engine://box/alert", "about:gpu",
              "view-source:chrome://version", "what: a question", "unknown://host/", "qrc:/x", "/no/such/file"})
            row(text, "");
    }

    void completion()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const Address address = engine::completeAddress(text);
        QCOMPARE(address.url.toString(QUrl::FullyEncoded), expected);
        QVERIFY(address.kind == (expected.isEmpty() ? Address::Kind::Words : Address::Kind::Page));
    }

    void filesAndOtherPrograms()
    {
        QTemporaryFile file(QDir::tempPath() + u"/with blank #XXXXXX.html"_s);
        QVERIFY(file.open());
        QCOMPARE(engine::completeAddress(file.fileName()).url.toLocalFile(), file.fileName());
        QVERIFY(engine::completeAddress(u"mailto:joe@example.com"_s).kind == Address::Kind::Elsewhere);
    }

    void whatIsShown()
    {
        QCOMPARE(engine::shownAddress(QUrl(u"http://me:secret@example.com/a b"_s)), u"http://me@example.com/a%20b"_s);
        for (const QString &words : {u"a&b=c #d %41 +"_s, u"wörter"_s})
            QCOMPARE(engine::shownAddress(engine::addressOfWordsPage(words)), words);
    }

    void limitOfRequests()
    {
        engine::RequestLimit limit(2, 100);
        QVERIFY(limit.passes(1000));
        QVERIFY(limit.passes(1050));
        QVERIFY(!limit.passes(1099));
        // Those that were held back don't put the next one off.
        QVERIFY(limit.passes(1100));
        QVERIFY(!limit.passes(1149));
        limit.reset();
        QVERIFY(limit.passes(1149));
    }

    void helperSpeaksForItsBrowser()
    {
        engine::WBCustomizer helper;
        int32_t clicks = 7;
        QString title;
        QString address;
        helper.GetUserClick(clicks);
        QCOMPARE(clicks, 0);
        {
            StubBrowser browser;
            helper.AttachBrowser(&browser);
            helper.GetUserClick(clicks);
            QCOMPARE(clicks, 3);
            helper.ClearUserClick();
            QCOMPARE(browser.clicks, 0);
            QCOMPARE(helper.BackCount(), 2);
            QCOMPARE(helper.ForwardCount(), 0);
            helper.GetHistoryElement(true, 2, title, address);
            QCOMPARE(title, u"Far"_s);
            QCOMPARE(address, u"http://far/"_s);
            for (int position : {0, 3, -1})
                QVERIFY_THROWS_EXCEPTION(ControlError, helper.GetHistoryElement(true, position, title, address));
            QVERIFY_THROWS_EXCEPTION(ControlError, helper.GetHistoryElement(false, 1, title, address));
        }
        // The browser may go first.
        QCOMPARE(helper.BackCount(), 0);
        QVERIFY_THROWS_EXCEPTION(ControlError, helper.GetHistoryElement(true, 1, title, address));
    }
};

QTEST_MAIN(AddressTest)
#include "tst_address.moc"
