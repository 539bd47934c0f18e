#include "links/CountryCode.h"

#include "support/RunProgram.h"
#include "support/ScopedEnv.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Test machines rarely have the locales of many countries installed, so the test compiles
// small ones of its own that hold only the telephone data.
class CountryCode : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
            GTEST_SKIP() << "localedef is not installed";
        for (const auto& [name, prefix] : {std::pair{"xx_GB", "44"}, std::pair{"xx_US", "1"},
                                           std::pair{"xx_TR", "90"}, std::pair{"xx_NO", ""}})
            ASSERT_TRUE(MakeLocale(name, prefix)) << name;
    }

    bool MakeLocale(const char* name, const char* prefix) {
        const QString source = folder.filePath(QStringLiteral("%1.src").arg(QLatin1String(name)));
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(QByteArray("LC_TELEPHONE\ntel_int_fmt \"+%c %a %l\"\nint_prefix \"") + prefix +
                   "\"\nint_select \"00\"\nEND LC_TELEPHONE\n");
        file.close();
        // -c: the other categories are left out on purpose; localedef warns about them and says
        // so in its status, so the file it wrote is what tells the locale was made.
        (void)RunProgram(QStringLiteral("localedef"),
                         {QStringLiteral("-c"), QStringLiteral("-i"), source, QStringLiteral("-f"),
                          QStringLiteral("ANSI_X3.4-1968"), folder.filePath(QLatin1String(name))},
                         std::chrono::minutes(1));
        return QFileInfo(folder.filePath(QLatin1String(name) + QStringLiteral("/LC_TELEPHONE")))
            .exists();
    }

    QTemporaryDir folder;
};

TEST_F(CountryCode, FromTheTelephoneDataOfTheLocale) {
    const ScopedEnv path("LOCPATH", QFile::encodeName(folder.path()).constData());
    EXPECT_EQ(CountryCodeOfLocale("xx_GB"), 44);
    EXPECT_EQ(CountryCodeOfLocale("xx_US"), 1);
    EXPECT_EQ(CountryCodeOfLocale("xx_TR"), 90);
    EXPECT_EQ(CountryCodeOfLocale("xx_NO"), 0) << "a locale without a code";
    EXPECT_EQ(CountryCodeOfLocale("zz_ZZ.UTF-8"), 0) << "a locale that is not installed";
    EXPECT_EQ(CountryCodeOfLocale("C"), 0);
}

TEST_F(CountryCode, TheUsersLocaleIsTakenFromTheEnvironment) {
    const ScopedEnv path("LOCPATH", QFile::encodeName(folder.path()).constData());
    {
        const ScopedEnv all("LC_ALL", "xx_TR");
        EXPECT_EQ(UserCountryCode(), 90);
    }
    const ScopedEnv all("LC_ALL", "");
    const ScopedEnv lang("LANG", "xx_US");
    {
        const ScopedEnv telephone("LC_TELEPHONE", "xx_GB");
        EXPECT_EQ(UserCountryCode(), 44) << "the telephone category wins over LANG";
    }
    {
        const ScopedEnv telephone("LC_TELEPHONE", "");
        EXPECT_EQ(UserCountryCode(), 1);
    }
}

} // namespace
