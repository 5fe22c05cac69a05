# Deployment values. Defaults point at the local servers that scripts/run starts;
# a release build sets them on the cmake command line. No real credential lives here.
# The local servers' ports: content on MURRIN_LOCAL_PORT, the form stand-in on the next one. Two
# build trees on one machine (say two checkouts) pick different ports so their tests never meet.
set(MURRIN_LOCAL_PORT 8631 CACHE STRING "Port of the local content server; the form stand-in uses the next")
math(EXPR MURRIN_LOCAL_FORM_PORT "${MURRIN_LOCAL_PORT} + 1")
set(MURRIN_APP_ID "com.murrin.letters" CACHE STRING "App id written into the app descriptor")
set(MURRIN_CONTENT_BASE "http://127.0.0.1:${MURRIN_LOCAL_PORT}/" CACHE STRING "Content server base address, ending in /")
set(MURRIN_FORM_BASE "http://127.0.0.1:${MURRIN_LOCAL_FORM_PORT}/" CACHE STRING "Form service base address, ending in /")
set(MURRIN_FORM_ID "dlrec1" CACHE STRING "Form id of the download record")
# base64("murrin-dev-key:murrin-dev-secret"): opens only the local stand-in.
set(MURRIN_FORM_CREDENTIAL "bXVycmluLWRldi1rZXk6bXVycmluLWRldi1zZWNyZXQ=" CACHE STRING
    "HTTP Basic credential of the form service (base64 of key:secret)")
set(MURRIN_BANNER_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING "Banner ad unit id")
set(MURRIN_INTERSTIAL_ID "ca-app-pub-0000000000000000/0000000002" CACHE STRING "Full-screen ad unit id")
set(MURRIN_REWORD_ID "ca-app-pub-0000000000000000/0000000003" CACHE STRING "Rewarded ad unit id")
# The second ad unit sets (one for iPhone and iPad, one for every other system), each id of the form
# "ca-app-pub-" + 16 digits + "/" + 10 digits.
set(MURRIN_SECOND_BANNER_ID "ca-app-pub-0000000000000000/0000000011" CACHE STRING "Second set: banner ad unit id")
set(MURRIN_SECOND_INTERSTIAL_ID "ca-app-pub-0000000000000000/0000000012" CACHE STRING
    "Second set: full-screen ad unit id")
set(MURRIN_SECOND_REWORD_ID "ca-app-pub-0000000000000000/0000000013" CACHE STRING "Second set: rewarded ad unit id")
set(MURRIN_SECOND_IOS_BANNER_ID "ca-app-pub-0000000000000000/0000000021" CACHE STRING
    "Second set on iPhone and iPad: banner ad unit id")
set(MURRIN_SECOND_IOS_INTERSTIAL_ID "ca-app-pub-0000000000000000/0000000022" CACHE STRING
    "Second set on iPhone and iPad: full-screen ad unit id")
set(MURRIN_SECOND_IOS_REWORD_ID "ca-app-pub-0000000000000000/0000000023" CACHE STRING
    "Second set on iPhone and iPad: rewarded ad unit id")
set(MURRIN_FEEDBACK_URL "${MURRIN_FORM_BASE}forms/feedback" CACHE STRING
    "Link of the feedback form on the form service (kept by the ad settings, never opened)")
set(MURRIN_APPSTORE "huawei" CACHE STRING "Market key of this build")
set(MURRIN_PHONE_MODEL "4" CACHE STRING "Simulated phone on a desktop build: 4, 6, x or pad")
set(MURRIN_STORE_LINK_MORE_APP "https://apps.apple.com/developer/id0000000000" CACHE STRING "Side bar: more apps")
set(MURRIN_STORE_LINK_ESTIMATE "https://apps.apple.com/app/id0000000001" CACHE STRING "Side bar: rate")
set(MURRIN_STORE_LINK_ABOUT_US "https://apps.apple.com/app/id0000000002" CACHE STRING "Side bar: about us")
set(MURRIN_PROBE_URL "http://127.0.0.1:${MURRIN_LOCAL_PORT}/murrin/news/myAndroidMurrin32.xml" CACHE STRING
    "Address the reachability probe asks")

configure_file(${CMAKE_CURRENT_LIST_DIR}/murrin_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/murrin_settings.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/app-descriptor.xml.in
               ${CMAKE_BINARY_DIR}/generated/app-descriptor.xml @ONLY)
