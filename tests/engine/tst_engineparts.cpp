#include "base/Files.h"
#include "engine/Address.h"
#include "engine/EngineSettings.h"
#include "engine/PageZoom.h"
#include "engine/RequestLimit.h"
#include "engine/VisitLog.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace engine;

/// The parts of the engine layer that need no engine: addresses, the file of visits, the record of settings.
class EngineParts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_file;
    int m_number = 0;

    static std::vector<Visit> all(VisitLog &log) { return log.visits({}, QDateTime::currentDateTime().addDays(1)); }

private slots:
    void init() { m_file = m_folder.filePath(u"new/%1.db"_s.arg(m_number++)); }

    void completion()
    {
        const QString table = QString::fromUtf8(readFile(QStringLiteral(ADDRESSES)).value());
        for (const QString &line : table.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u';'))
                continue;
            const Address address = completeAddress(line.section(u" -> "_s, 0, 0));
            const QString found = address.url.toString(QUrl::FullyEncoded);
            QCOMPARE(address.kind == Address::Kind::Words ? u"words"_s + found : found, line.section(u" -> "_s, 1));
            QVERIFY(address.kind != Address::Kind::Elsewhere);
        }
    }

    void filesAndOtherPrograms()
    {
        QTemporaryFile file(QDir::tempPath() + u"/with blank #XXXXXX.html"_s);
        QVERIFY(file.open());
        QCOMPARE(completeAddress(file.fileName()).url.toLocalFile(), file.fileName());
        QVERIFY(completeAddress(u"mailto:joe@example.com"_s).kind == Address::Kind::Elsewhere);
    }

    void whatIsShown()
    {
        QCOMPARE(shownAddress(QUrl(u"http://me:secret@example.com/a b"_s)), u"http://me@example.com/a%20b"_s);
        for (const QString &words : {u"a&b=c #d %41 +"_s, u"wörter"_s})
            QCOMPARE(shownAddress(addressOfWordsPage(words)), words);
    }

    void limitOfRequests()
    {
        RequestLimit limit(2, 100);
        QVERIFY(limit.passes(1000));
        QVERIFY(limit.passes(1050));
        QVERIFY(!limit.passes(1099));
        // Those that were held back don't put the next one off.
        QVERIFY(limit.passes(1100));
        QVERIFY(!limit.passes(1149));
        limit.reset();
        QVERIFY(limit.passes(1149));
    }

    void zoomKeys()
    {
        const auto zoomed = [](int key, double factor, Qt::KeyboardModifiers held = Qt::ControlModifier) {
            return zoomForKey(QKeyEvent(QEvent::KeyPress, key, held), factor);
        };
        QCOMPARE(zoomed(Qt::Key_Plus, 1, Qt::ControlModifier | Qt::ShiftModifier), 1.1);
        QCOMPARE(zoomed(Qt::Key_Plus, 1.0999), 1.25); // the engine rounds
        QCOMPARE(zoomed(Qt::Key_Minus, 1.2001), 1.1); // where the wheel had left it
        QCOMPARE(zoomed(Qt::Key_Equal, 5), 5.0);
        QCOMPARE(zoomed(Qt::Key_Minus, 0.25), 0.25);
        QCOMPARE(zoomed(Qt::Key_0, 3), 1.0);
        QCOMPARE(zoomed(Qt::Key_0, 3, Qt::NoModifier), 0.0);
    }

    void keepsVisitsAcrossRuns()
    {
        const QDateTime before = QDateTime::currentDateTime();
        {
            VisitLog log(m_file);
            // Nothing is opened before it is needed.
            QVERIFY(!QFile::exists(m_file));
            log.addVisit(u"http://example.com/a"_s, u"First"_s);
            log.addVisit(u"https://me:secret@example.com/b"_s, u"Second"_s);
            for (const QString &other :
                 {u"about:blank"_s, u"corvane://www/"_s, u"data:text/html,x"_s, u"two words"_s, QString()})
                log.addVisit(other, u"Not kept"_s);
            log.setTitle(u"http://example.com/a"_s, u"Renamed"_s);
        }
        QCOMPARE(QFileInfo(m_file).permissions() & QFile::Permissions(0x77), QFile::Permissions());
        VisitLog log(m_file);
        log.setTitle(u"http://example.com/a"_s, u"Ärger's \"title\""_s);
        const auto visits = all(log);
        QCOMPARE(visits.size(), 2u);
        QCOMPARE(visits[0].address, u"https://me@example.com/b"_s);
        QCOMPARE(visits[1].title, u"Ärger's \"title\""_s);
        QVERIFY(visits[1].time >= before && visits[1].time <= QDateTime::currentDateTime());
        QVERIFY(log.visits({}, before).empty());
        QCOMPARE(log.visits(before, QDateTime::currentDateTime().addSecs(1), 1).size(), 1u);
    }

    void gathersWrites()
    {
        VisitLog log(m_file);
        QSignalSpy changed(&log, &VisitLog::changed);
        for (int i = 0; i < 100; ++i)
            log.addVisit(u"http://example.com/%1"_s.arg(i), {});
        QCOMPARE(changed.count(), 0);
        QVERIFY(changed.wait(3000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(all(log).size(), 100u);
    }

    void findsAndForgets()
    {
        VisitLog log(m_file);
        for (const QString &address : {u"http://often/"_s, u"http://once/"_s, u"http://often/"_s})
            log.addVisit(address, u"Über 100%_"_s);
        const auto found = log.find(u"üBER 100%_"_s, 10);
        QCOMPARE(found.size(), 2u);
        QCOMPARE(found[0].address, u"http://often/"_s);
        QCOMPARE(log.find(u"ONCE"_s, 10).size(), 1u);
        QCOMPARE(log.find(u"über"_s, 1).size(), 1u);
        QVERIFY(log.find(u"100%_x"_s, 10).empty());
        log.remove(u"http://often/"_s);
        QCOMPARE(all(log).size(), 1u);
        log.addVisit(u"http://unwritten/"_s, {});
        log.clear();
        QVERIFY(all(log).empty());
        // Gone means gone from the file as well.
        QVERIFY(!readFile(m_file).value().contains("once"));
    }

    void damagedFileIsKeptAside()
    {
        const QByteArray content = "SQLite format 3\0 and then nothing of any sense at all"_ba.repeated(50);
        QDir().mkpath(QFileInfo(m_file).path());
        QVERIFY(writeFileWhole(m_file, content));
        VisitLog log(m_file);
        log.addVisit(u"http://example.com/"_s, u"Anew"_s);
        QCOMPARE(all(log).size(), 1u);
        QCOMPARE(readFile(m_file + u".damaged"_s).value(), content);
    }

    void comesBackFromItsFile()
    {
        const QTemporaryDir folder;
        const QString file = folder.filePath(u"engine.ini"_s);
        QCOMPARE(EngineSettings::load(file), EngineSettings());

        EngineSettings settings;
        settings.proxy = EngineSettings::Proxy::Manual;
        settings.proxyType = EngineSettings::ProxyType::Socks5;
        settings.proxyHost = u"прокси.example"_s;
        settings.proxyPort = 65535;
        settings.proxyUser = u"a=b # 100%41"_s;
        settings.languages = {u"pt-BR"_s, u"de"_s};
        settings.cookies = EngineSettings::Cookies::NoThirdParties;
        settings.forgetAtExit = true;
        settings.doNotTrack = true;
        settings.cache = EngineSettings::Cache::Limited;
        settings.cacheMegabytes = 1;
        settings.downloadFolder = u"/tmp/a\nb=\"ü\";/ c "_s;
        settings.agent = EngineSettings::Agent::Custom;
        settings.customAgent = u"Mine/1.0 (x; y) [z]"_s;
        QVERIFY(settings.store(file));
        QCOMPARE(EngineSettings::load(file), settings);
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        // A text editor may have been at work.
        QByteArray text = settings.toText();
        text = "# mine\r\n[engine]\r\n\r\nunknown=1\r\n" + text.replace("=", " = ").replace("\n", "\r\n");
        QCOMPARE(EngineSettings::fromText(text), settings);
        QVERIFY(!settings.store(folder.filePath(u"missing/engine.ini"_s)));
        for (const QByteArray &content : {QByteArray("proxy=none\ncookies=\0\0", 21), QByteArray(1'000'000, 'x')}) {
            QVERIFY(writeFileWhole(file, content));
            QCOMPARE(EngineSettings::load(file), EngineSettings());
            QVERIFY(!QFileInfo::exists(file));
        }
    }

    void valuesWithoutSenseLeaveTheStandard()
    {
        const auto settings =
            EngineSettings::fromText("proxy=manual\nproxy-host=a b\nproxy-port=0\ncookies=some\n"
                                     "cache=limited\ncache-megabytes=2001\nlanguages=de,,x1,../en\n"
                                     "download-folder=here\nagent=custom\ncustom-agent=a%0D%0AX: b\n");
        EngineSettings expected;
        expected.cache = EngineSettings::Cache::Limited;
        expected.languages = QStringList{u"de"_s};
        QCOMPARE(settings, expected);
    }

    void hostNames()
    {
        for (const auto &name : {u"proxy"_s, u"a.example."_s, u"xn--80a_b.example"_s, u"::1"_s, u"[fe80::1]"_s})
            QVERIFY2(isHostName(name), qPrintable(name));
        for (const auto &name : {u""_s, u"."_s, u"a b"_s, u"a:80"_s, u"a/b"_s, u"-a"_s, u"a-"_s, u"user@a"_s, u"[a]"_s})
            QVERIFY2(!isHostName(name), qPrintable(name));
    }

    void languageHeader()
    {
        QCOMPARE(acceptedLanguages({u"en"_s}), u"en"_s);
        QCOMPARE(acceptedLanguages({u"de-DE"_s, u"en"_s}), u"de-DE,de;q=0.9,en;q=0.8"_s);
        // "en" stands where the user has put it.
        QCOMPARE(acceptedLanguages({u"en-GB"_s, u"fr"_s, u"en"_s}), u"en-GB,fr;q=0.9,en;q=0.8"_s);
        const QStringList many = u"a b c d e f g h i j k l m"_s.split(u' ');
        QVERIFY(acceptedLanguages(many).endsWith(u",j;q=0.1,k;q=0.1,l;q=0.1,m;q=0.1"_s));

        QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
        QVERIFY(acceptedLanguages(systemLanguages()).startsWith(u"de-AT,de;q=0.9"_s));
        QCOMPARE(systemLanguages().last(), u"en"_s);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(systemLanguages(), QStringList{u"en"_s});
    }
};

QTEST_GUILESS_MAIN(EngineParts)
#include "tst_engineparts.moc"
