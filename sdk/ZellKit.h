#pragma once
// The publisher SDK as the game sees it: a static class and its configuration record, under the
// SDK's own names (the game refers to them unqualified, so they live in the global namespace).
//
// This is a stand-in. Nothing leaves the process: every outcome it reports (when it is ready, the
// network, the device language and memory, the server time) comes from sdk::Configure
// (sdk/SdkSettings.h), which tests and the runner call. Main thread only.
//
// Partial: consent, rating, the support page and device identifiers are not built yet.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The numbers are the SDK's own and must not change: code written against the SDK may store or
// compare them. The misspelt Hugarian is the SDK's own name too, kept as an alias of Hungarian
// because code written against the SDK uses either.
enum class ZellKitLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hugarian = 18,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// The configuration record the game fills before Start. The app key comes from the content's
// settings file (sdk::ReadAppKey), never from a constant in code.
struct ZellKitConfig {
    std::string appKey;
};

// How the device reaches the network.
enum class ZellKitNetwork { None, Mobile, Local };

// Where an item came from, for the item events. The numbers are the SDK's own.
enum class SourceType { Free = 1, Ads = 2, Tickets = 99 };

struct ZellKitGameConfig; // sdk/ZellKitGameConfig.h

// A text looked up by its code: the text as stored (with the values put in), and whether the
// current language's table has the code. For a code it does not have, the text is the code.
struct ZellKitLocalizedMessage {
    std::string text;
    bool hasLocalization = false;
};

// A value for a text's placeholder; an absent value leaves its placeholder as it is.
using ZellKitTextValue = std::optional<std::string>;

class ZellKit {
public:
    // Starts the SDK. A key that is not exactly 7 lowercase ASCII letters is logged as an error
    // and the SDK starts anyway: a store build with a bad key runs, it only reports nothing. The
    // key is never logged in full, only its first letter. A second Start is a warning and changes
    // nothing (the ready delay keeps counting from the first).
    static void Start(const ZellKitConfig& config);
    static bool isStarted();
    // True once the configured delay of real time (the engine clock's RealTimeSinceStartup, so
    // neither the time scale nor a pause holds it back) has passed since Start; at once for no
    // delay or 0; never for a negative delay. With no engine running no time passes, so a
    // positive delay is never over.
    static bool isInitialized();

    // The banner only shows once the SDK is started; before that showBanner is a warning and
    // changes nothing.
    static void showBanner();
    static void hideBanner();
    static bool isBannerShown();

    // The language set by overrideSystemLanguage, else the device's (English unless configured).
    static ZellKitLanguage currentLanguage();
    // The device's free memory in the SDK's units (1024 unless configured).
    static long long freeMemory();
    static ZellKitNetwork networkReachability();
    // Unix seconds at which the SDK's settings request was answered.
    static long long serverTimestamp();

    // --- Advertisements (per placement text; outcomes from sdk::Configure) ---
    static bool isInterstitialAvailable(const std::string& place, int cooldown);
    // Returns whether an interstitial was shown. The closing step runs on the main thread at the
    // next frame IN EVERY CASE, also when nothing could be shown (premium, unavailable), so a
    // caller that waits for it never hangs.
    static bool showInterstitial(const std::string& place, std::function<void()> closingStep,
                                 int cooldown);
    static bool isRewardedAvailable(const std::string& place);
    // The closing step runs on the main thread at the next frame with true only when the ad was
    // watched to the end (its placement pays); with false when it did not pay or none was there.
    static void showRewarded(const std::string& place, std::function<void(bool)> closingStep);
    // After premium no ad is available.
    static void enablePremium();
    static bool isPremium();

    // --- Analytics (each call is recorded in order; see sdk/Analytics.h) ---
    static void trackEvent(const std::string& name);
    static void trackEvent(const std::string& name, int value);
    static void trackEvent(const std::string& name, const std::string& text);
    static void trackEvent(const std::string& name, const std::string& text1,
                           const std::string& text2);
    static void trackEvent(const std::string& name, int value, const std::string& text1,
                           const std::string& text2);
    static void trackEvent(const std::string& name, int value1, int value2,
                           const std::string& text1, const std::string& text2);
    static void trackTagEvent(const std::string& name, const std::string& tag, int value1,
                              int value2, const std::string& text1, const std::string& text2);
    static void trackTagEvent(const std::string& name, const std::string& tag, int value1,
                              int value2, int value3, const std::string& text1,
                              const std::string& text2);
    static void trackLevelStarted(const std::string& tag, int level, int score,
                                  const std::string& extra, int number, const std::string& extra2);
    static void trackLevelCompleted(const std::string& tag, int level, int score,
                                    const std::string& extra, int number,
                                    const std::string& extra2);
    static void trackApplicationLoaded();
    static void trackItem(const std::string& item, int owned, SourceType source,
                          const std::map<std::string, std::string>& customData);
    static void trackItemLoss(const std::string& item, int owned, SourceType source,
                              const std::map<std::string, std::string>& customData);
    static void trackSoftIncome(int amount, int total, const std::string& place,
                                const std::string& extra);
    static void trackSoftOutcome(int amount, int total, const std::string& place,
                                 const std::string& extra);
    static void trackRewardedOffer(const std::string& place, const std::string& extra);

    // --- Localised texts (the tables come from sdk::LoadTexts, sdk/Texts.h) ---
    // The current language's text for the code, returned as stored (a backslash followed by n
    // stays those two characters). The placeholders "{0}" to "{4}" take val1 to val5; a
    // placeholder whose value is absent, and any other brace, is kept as it is. Values are put
    // in once: a placeholder inside a value is not filled. The texts do not wait for
    // isInitialized.
    static ZellKitLocalizedMessage getLocalizedMessage(const std::string& code,
                                                       const ZellKitTextValue& val1 = std::nullopt,
                                                       const ZellKitTextValue& val2 = std::nullopt,
                                                       const ZellKitTextValue& val3 = std::nullopt,
                                                       const ZellKitTextValue& val4 = std::nullopt,
                                                       const ZellKitTextValue& val5 = std::nullopt);
    // Whether the current language's table has the code.
    static bool hasLocalizedMessage(const std::string& code);
    // The languages whose tables were loaded, in the order the language list names them.
    static std::vector<ZellKitLanguage> availableLanguages();
    // From now on currentLanguage is this language, whatever the device says. Kept for the run
    // only: the next run starts from the device's language again.
    static void overrideSystemLanguage(ZellKitLanguage language);

    // --- Remote settings ---
    // The game-settings record of the settings request; a new empty record when none is held.
    static ZellKitGameConfig& gameConfig();
};
