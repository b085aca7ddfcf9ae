// Every outward link of the game. This is the one fixed table of addresses:
// nothing the game opens comes from anywhere else (no save file, no text
// table, no user input). Store ids are placeholders until the store listings
// exist.
#pragma once

namespace wh {

// The maker's web site, and the address written on its buttons.
inline constexpr const char* kWebSiteLink = "https://www.wrackholm.com";
inline constexpr const char* kWebSiteLabel = "www.wrackholm.com";

// Walkthrough videos: the base followed by the video's number, 1 to 200.
inline constexpr const char* kWalkthroughVideoBase = "https://www.wrackholm.com/walkthrough/video-";

// The game's review page, per store target. Windows builds open none.
inline constexpr const char* kReviewLinkAppleDesktop =
    "https://apps.apple.com/app/id0000000001?mt=12&action=write-review";  // Mac App Store
inline constexpr const char* kReviewLinkAppleMobile =
    "https://apps.apple.com/app/id0000000002?action=write-review";  // App Store
inline constexpr const char* kReviewLinkAmazon =
    "https://www.amazon.com/gp/mas/dl/android?p=com.wrackholm.game";
inline constexpr const char* kReviewLinkNook =
    "https://play.google.com/store/apps/details?id=com.wrackholm.game";  // Google store web site
inline constexpr const char* kReviewLinkGoogle =
    "https://play.google.com/store/apps/details?id=com.wrackholm.game";  // opens the store app

// The maker's other games, per store target.
inline constexpr const char* kOtherGamesLinkApple =
    "https://apps.apple.com/developer/wrackholm/id0000000000";
inline constexpr const char* kOtherGamesLinkAmazon =
    "https://www.amazon.com/gp/mas/dl/android?p=com.wrackholm.game&showAll=1";
inline constexpr const char* kOtherGamesLinkNook =
    "https://play.google.com/store/apps/developer?id=Wrackholm";
inline constexpr const char* kOtherGamesLinkGoogle =
    "https://play.google.com/store/search?q=pub:Wrackholm&c=apps";  // publisher search
inline constexpr const char* kOtherGamesLinkWindows =
    "https://apps.microsoft.com/detail/9N0000000000";

// The maker's social pages.
inline constexpr const char* kFacebookLink = "https://www.facebook.com/wrackholm";
inline constexpr const char* kTwitterLink = "https://twitter.com/wrackholm";
inline constexpr const char* kInstagramLink = "https://www.instagram.com/wrackholm";
inline constexpr const char* kGooglePlusLink = "https://plus.google.com/+Wrackholm";
inline constexpr const char* kYouTubeLink = "https://www.youtube.com/@wrackholm";

}  // namespace wh
