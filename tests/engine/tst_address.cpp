#include "engine/Address.h"

#include "engine/RequestLimit.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;
using engine::Address;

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
};

QTEST_MAIN(AddressTest)
#include "tst_address.moc"
