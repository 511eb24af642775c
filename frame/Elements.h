#pragma once
// The drawing-element records the host reads and writes in place. Each
// element is a 60-byte ElementNode head followed by the fields of its kind.
#include "frame/Abi.h"
#include "frame/HostVariable.h"

namespace frame {

struct GaugeDescriptor;
struct HostBitmap;  // the host's record of a loaded bitmap, opaque to gauges

using ElementCallback = double(GAUGE_CALL*)(HostVariable* variable);

#pragma pack(push, 4)

struct Point {
    int32_t x;
    int32_t y;
};
static_assert(sizeof(Point) == 8, "Point size");

struct Size {
    int32_t width;
    int32_t height;
};
static_assert(sizeof(Size) == 8, "Size size");

enum ElementKind : int32_t {
    kImageElement = 0,
    kNeedleElement = 1,
    kTextElement = 2,
    kIconElement = 4,
    kSlideElement = 5,
    kSpriteElement = 6,
};

// Image flag bits.
constexpr uint32_t kImageHasBitmap = 0x1;      // the host's; on every element with a bitmap
constexpr uint32_t kImageTransparent = 0x2;    // pure black pixels are not drawn
constexpr uint32_t kImageHostFlag4 = 0x4;      // the host's; text windows, lamps
constexpr uint32_t kImageHidden = 0x40000000;  // element is not drawn while set

// The flags the gauges' elements start with.
constexpr uint32_t kBackgroundImageFlags = kImageHasBitmap;
constexpr uint32_t kDrawnImageFlags = kImageHasBitmap | kImageTransparent;
constexpr uint32_t kLampImageFlags = kDrawnImageFlags | kImageHostFlag4;
constexpr uint32_t kTextWindowImageFlags = kImageHostFlag4;

// Every gauge's background, the root of its element chain.
constexpr int32_t kBackgroundBitmap = 255;

// One record of a failure list; a record with key 0 ends the list.
struct FailureCondition {
    uint32_t failureKey;  // 0  host failure number, 0 ends the list
    uint32_t action;      // 4  host code for what happens while it is active
    uint32_t reserved;    // 8
};
GAUGE_CHECK_OFFSET(FailureCondition, failureKey, 0);
GAUGE_CHECK_OFFSET(FailureCondition, action, 4);
GAUGE_CHECK_OFFSET(FailureCondition, reserved, 8);
static_assert(sizeof(FailureCondition) == 12, "FailureCondition size");

// One record of a text element's selection list; id 0 ends the list.
struct SelectionRange {
    uint32_t selectionId;  // 0
    uint32_t firstChar;    // 4
    uint32_t lastChar;     // 8
};
GAUGE_CHECK_OFFSET(SelectionRange, selectionId, 0);
GAUGE_CHECK_OFFSET(SelectionRange, firstChar, 4);
GAUGE_CHECK_OFFSET(SelectionRange, lastChar, 8);
static_assert(sizeof(SelectionRange) == 12, "SelectionRange size");

// One point of a needle's scale.
struct ScalePoint {
    Point point;        //  0  where the needle points for `value`
    double value;       //  8
    uint8_t host[8];    // 16
};
GAUGE_CHECK_OFFSET(ScalePoint, point, 0);
GAUGE_CHECK_OFFSET(ScalePoint, value, 8);
GAUGE_CHECK_OFFSET(ScalePoint, host, 16);
static_assert(sizeof(ScalePoint) == 24, "ScalePoint size");

struct ElementNode {
    int32_t kind;                   //  0  ElementKind
    int32_t bitmapId;               //  4  resource id, -1 for text
    Point position;                 //  8
    Point previousPosition;         // 16  host
    Point offset;                   // 24  needle pivot / sprite turning point
    GaugeDescriptor* gauge;         // 32
    ElementNode* previousElement;   // 36  host
    ElementNode** nextElements;     // 40  null-ended list, or null for the last
    FailureCondition* failureList;  // 44  never null
    uint32_t imageFlags;            // 48
    uint32_t extraFlags;            // 52
    uint32_t reserved;              // 56
};
GAUGE_CHECK_OFFSET(ElementNode, kind, 0);
GAUGE_CHECK_OFFSET(ElementNode, bitmapId, 4);
GAUGE_CHECK_OFFSET(ElementNode, position, 8);
GAUGE_CHECK_OFFSET(ElementNode, previousPosition, 16);
GAUGE_CHECK_OFFSET(ElementNode, offset, 24);
GAUGE_CHECK_OFFSET(ElementNode, gauge, 32);
GAUGE_CHECK_OFFSET(ElementNode, previousElement, 36);
GAUGE_CHECK_OFFSET(ElementNode, nextElements, 40);
GAUGE_CHECK_OFFSET(ElementNode, failureList, 44);
GAUGE_CHECK_OFFSET(ElementNode, imageFlags, 48);
GAUGE_CHECK_OFFSET(ElementNode, extraFlags, 52);
GAUGE_CHECK_OFFSET(ElementNode, reserved, 56);
GAUGE_CHECK_SIZE(ElementNode, 60);

struct ImageElement {
    ElementNode head;       //  0
    HostBitmap* image;      // 60  host: the loaded bitmap; its size lies 4 bytes in
    uint32_t hostWords[4];  // 64
};
GAUGE_CHECK_OFFSET(ImageElement, image, 60);
GAUGE_CHECK_OFFSET(ImageElement, hostWords, 64);
GAUGE_CHECK_SIZE(ImageElement, 80);

struct NeedleElement {
    ElementNode head;                //   0
    HostVariable sourceVariable;     //  60
    ElementCallback updateCallback;  //  88
    uint32_t zero[3];                //  92
    Point referencePoint;            // 104
    ScalePoint* scalePoints;         // 112
    uint32_t pointCount;             // 116  no terminator
    uint32_t hostWords[26];          // 120
};
GAUGE_CHECK_OFFSET(NeedleElement, sourceVariable, 60);
GAUGE_CHECK_OFFSET(NeedleElement, updateCallback, 88);
GAUGE_CHECK_OFFSET(NeedleElement, zero, 92);
GAUGE_CHECK_OFFSET(NeedleElement, referencePoint, 104);
GAUGE_CHECK_OFFSET(NeedleElement, scalePoints, 112);
GAUGE_CHECK_OFFSET(NeedleElement, pointCount, 116);
GAUGE_CHECK_OFFSET(NeedleElement, hostWords, 120);
GAUGE_CHECK_SIZE(NeedleElement, 224);

// Windows text-format flags used by the text windows.
constexpr uint32_t kTextCentre = 0x1;
constexpr uint32_t kTextVerticalCentre = 0x4;
constexpr uint32_t kTextSingleLine = 0x20;

struct TextElement {
    ElementNode head;                  //   0
    HostVariable sourceVariables[3];   //  60
    double lastValues[3];              // 144  host
    ElementCallback updateCallback;    // 168
    uint32_t hostWords1[3];            // 172
    char* text;                        // 184  host: buffer of charCount + 1
    uint32_t hostWord2;                // 188
    Size boxSize;                      // 192
    uint32_t hostWords3[2];            // 200
    uint32_t foreColor;                // 208  0x00BBGGRR, changed by gauge code
    uint32_t backColor;                // 212
    uint32_t highlightColor;           // 216
    uint32_t hostWords4[7];            // 220
    char fontName[32];                 // 248  NUL-padded
    int32_t fontWeight;                // 280
    int32_t fontCharset;               // 284
    uint32_t textFlags;                // 288
    uint32_t charCount;                // 292  without the NUL
    uint32_t zero;                     // 296
    SelectionRange* selectionList;     // 300  or null
    uint32_t zero2[2];                 // 304
};
GAUGE_CHECK_OFFSET(TextElement, sourceVariables, 60);
GAUGE_CHECK_OFFSET(TextElement, lastValues, 144);
GAUGE_CHECK_OFFSET(TextElement, updateCallback, 168);
GAUGE_CHECK_OFFSET(TextElement, hostWords1, 172);
GAUGE_CHECK_OFFSET(TextElement, text, 184);
GAUGE_CHECK_OFFSET(TextElement, hostWord2, 188);
GAUGE_CHECK_OFFSET(TextElement, boxSize, 192);
GAUGE_CHECK_OFFSET(TextElement, hostWords3, 200);
GAUGE_CHECK_OFFSET(TextElement, foreColor, 208);
GAUGE_CHECK_OFFSET(TextElement, backColor, 212);
GAUGE_CHECK_OFFSET(TextElement, highlightColor, 216);
GAUGE_CHECK_OFFSET(TextElement, hostWords4, 220);
GAUGE_CHECK_OFFSET(TextElement, fontName, 248);
GAUGE_CHECK_OFFSET(TextElement, fontWeight, 280);
GAUGE_CHECK_OFFSET(TextElement, fontCharset, 284);
GAUGE_CHECK_OFFSET(TextElement, textFlags, 288);
GAUGE_CHECK_OFFSET(TextElement, charCount, 292);
GAUGE_CHECK_OFFSET(TextElement, zero, 296);
GAUGE_CHECK_OFFSET(TextElement, selectionList, 300);
GAUGE_CHECK_OFFSET(TextElement, zero2, 304);
GAUGE_CHECK_SIZE(TextElement, 312);

struct IconElement {
    ElementNode head;                //   0
    HostVariable sourceVariable;     //  60  id 0 when the state is gauge state alone
    ElementCallback updateCallback;  //  88  yields the state number
    uint32_t zero[2];                //  92
    double scale;                    // 100
    uint32_t zero2;                  // 108
    uint32_t iconCount;              // 112
    uint32_t hostWords[5];           // 116
};
GAUGE_CHECK_OFFSET(IconElement, sourceVariable, 60);
GAUGE_CHECK_OFFSET(IconElement, updateCallback, 88);
GAUGE_CHECK_OFFSET(IconElement, zero, 92);
GAUGE_CHECK_OFFSET(IconElement, scale, 100);
GAUGE_CHECK_OFFSET(IconElement, zero2, 108);
GAUGE_CHECK_OFFSET(IconElement, iconCount, 112);
GAUGE_CHECK_OFFSET(IconElement, hostWords, 116);
GAUGE_CHECK_SIZE(IconElement, 136);

struct SlideElement {
    ElementNode head;            //   0
    HostVariable xVariable;      //  60
    ElementCallback xCallback;   //  88
    double xMin;                 //  92
    double xMax;                 // 100
    uint32_t zero;               // 108
    HostVariable yVariable;      // 112
    ElementCallback yCallback;   // 140
    double yMin;                 // 144
    double yMax;                 // 152
    uint32_t hostWords[22];      // 160
};
GAUGE_CHECK_OFFSET(SlideElement, xVariable, 60);
GAUGE_CHECK_OFFSET(SlideElement, xCallback, 88);
GAUGE_CHECK_OFFSET(SlideElement, xMin, 92);
GAUGE_CHECK_OFFSET(SlideElement, xMax, 100);
GAUGE_CHECK_OFFSET(SlideElement, zero, 108);
GAUGE_CHECK_OFFSET(SlideElement, yVariable, 112);
GAUGE_CHECK_OFFSET(SlideElement, yCallback, 140);
GAUGE_CHECK_OFFSET(SlideElement, yMin, 144);
GAUGE_CHECK_OFFSET(SlideElement, yMax, 152);
GAUGE_CHECK_OFFSET(SlideElement, hostWords, 160);
GAUGE_CHECK_SIZE(SlideElement, 248);

struct SpriteElement {
    ElementNode head;                //   0
    HostVariable xVariable;          //  60
    ElementCallback xCallback;       //  88
    double xScale;                   //  92
    HostVariable yVariable;          // 100
    ElementCallback yCallback;       // 128
    double yScale;                   // 132
    HostVariable angleVariable;      // 140
    ElementCallback angleCallback;   // 168
    double angleScale;               // 172
    float factorX;                   // 180
    float factorY;                   // 184
    Point referencePoint;            // 188
    uint32_t hostWords[31];          // 196
};
GAUGE_CHECK_OFFSET(SpriteElement, xVariable, 60);
GAUGE_CHECK_OFFSET(SpriteElement, xCallback, 88);
GAUGE_CHECK_OFFSET(SpriteElement, xScale, 92);
GAUGE_CHECK_OFFSET(SpriteElement, yVariable, 100);
GAUGE_CHECK_OFFSET(SpriteElement, yCallback, 128);
GAUGE_CHECK_OFFSET(SpriteElement, yScale, 132);
GAUGE_CHECK_OFFSET(SpriteElement, angleVariable, 140);
GAUGE_CHECK_OFFSET(SpriteElement, angleCallback, 168);
GAUGE_CHECK_OFFSET(SpriteElement, angleScale, 172);
GAUGE_CHECK_OFFSET(SpriteElement, factorX, 180);
GAUGE_CHECK_OFFSET(SpriteElement, factorY, 184);
GAUGE_CHECK_OFFSET(SpriteElement, referencePoint, 188);
GAUGE_CHECK_OFFSET(SpriteElement, hostWords, 196);
GAUGE_CHECK_SIZE(SpriteElement, 320);

#pragma pack(pop)

// The bitmap a state of an icon shows, and the mask of a slide or sprite.
constexpr int32_t kCompanionBitmapStep = 3;
constexpr int32_t IconStateBitmap(int32_t bitmapId, int32_t state) { return bitmapId + kCompanionBitmapStep * state; }
constexpr int32_t MaskBitmap(int32_t bitmapId) { return bitmapId + kCompanionBitmapStep; }

}  // namespace frame
