// The characters' looks: jelly bodies, heads, hats and the body left behind.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/render/look_variant.h"
#include "app/render/sprite_looks.h"

namespace jelly::render {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.1f, 0.16f, 1};
constexpr Color kPink{1.0f, 0.62f, 0.7f, 1};
constexpr Color kShadow{0, 0, 0, 0.28f};

// A gumdrop: round on top, softly squared at the bottom; convex so it fills in one piece.
std::vector<Vec2> gumdrop(Vec2 h) {
    std::vector<Vec2> pts;
    // The dome is round unless the shape is wider than tall. Half size {1, 2} gives topR 1 and
    // topC 1, so it spans y 1 to 2; {2, 1} gives topC 0 and a flattened dome.
    float topR = std::min(h.x, h.y);
    float topC = h.y - topR;
    float footR = h.x * 0.35f;
    for (int i = 0; i <= 16; ++i) {
        float a = kPi * static_cast<float>(i) / 16;
        pts.push_back({h.x * std::cos(a), topC + topR * std::sin(a)});
    }
    // The points run one way round: right to left over the dome, then the left foot, then the
    // right foot. The straight sides and base are the gaps between these arcs, so reordering the
    // loops would make the outline cross itself.
    for (int i = 0; i <= 6; ++i) {
        float a = kPi + kPi / 2 * static_cast<float>(i) / 6;
        pts.push_back({-h.x + footR + footR * std::cos(a), -h.y + footR + footR * std::sin(a)});
    }
    for (int i = 0; i <= 6; ++i) {
        float a = 1.5f * kPi + kPi / 2 * static_cast<float>(i) / 6;
        pts.push_back({h.x - footR + footR * std::cos(a), -h.y + footR + footR * std::sin(a)});
    }
    return pts;
}

// Scales about the origin first and shifts afterwards, so the offset itself is not scaled.
std::vector<Vec2> scaled(const std::vector<Vec2>& pts, float s, Vec2 offset = {}) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (auto p : pts) out.push_back({p.x * s + offset.x, p.y * s + offset.y});
    return out;
}

// Multiplies channel by channel, alpha included: a white tint leaves the palette colour as it is,
// and a half transparent one halves its alpha.
Color tinted(Color own, Color tint) {
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
}

// Shapes are layered back to front, with y pointing up. Every alpha is multiplied by the look's
// own, so the details fade with the body. The face sits right of centre, which makes the jelly
// look right until the caller mirrors it.
void drawJelly(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    Color c = a.color;
    p.ellipse({0, -h.y * 0.95f}, h.x * 0.9f, h.y * 0.16f, withAlpha(kShadow, kShadow.a * c.a));
    auto body = gumdrop(h);
    // The darker copy goes under the body and shows as a rim. Scaled by 1.06 and lowered by 0.02,
    // it reaches 1.04 half heights up and 1.08 down, so the rim is thicker below.
    p.polygon(scaled(body, 1.06f, {0, -h.y * 0.02f}), withAlpha(shade(c, 0.55f), c.a));
    p.polygon(body, c);
    // Jelly catches light: a darker belly, a bright sheen and a dot of gloss.
    p.ellipse({0, -h.y * 0.5f}, h.x * 0.78f, h.y * 0.38f, withAlpha(shade(c, 0.86f), c.a * 0.7f));
    p.ellipse({-h.x * 0.45f, h.y * 0.42f}, h.x * 0.16f, h.y * 0.24f, Color{1, 1, 1, 0.5f * c.a});
    p.circle({-h.x * 0.42f, h.y * 0.05f}, std::min(h.x, h.y) * 0.06f, Color{1, 1, 1, 0.45f * c.a});
    // Eye size follows the smaller half side, so a stretched jelly does not get stretched eyes:
    // {2, 1} gives 0.17.
    float er = std::min(h.x, h.y) * 0.17f;
    for (float ex : {h.x * 0.05f, h.x * 0.5f}) {
        p.ellipse({ex, h.y * 0.18f}, er, er * 1.25f, withAlpha(kWhite, c.a));
        // The pupil is shifted right by 0.3 of the eye radius and is 0.55 wide, so it ends at
        // 0.85, inside the white.
        p.ellipse({ex + er * 0.3f, h.y * 0.16f}, er * 0.55f, er * 0.75f, withAlpha(kInk, c.a));
        p.circle({ex + er * 0.45f, h.y * 0.26f}, er * 0.2f, withAlpha(kWhite, c.a));
    }
    p.ellipse({h.x * 0.3f, -h.y * 0.08f}, er * 0.9f, er * 0.45f, withAlpha(kPink, 0.45f * c.a));
}

// Adds just the animal's parts; the jelly itself is not drawn here. Parts may stick out of the
// half size: with equal sides the rabbit's ears end at 1.15 + 0.5 = 1.65 half heights, so the
// reach given to LookCache must cover that or the picture cuts them off.
void drawHead(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    Color c = a.color;
    Color dark = shade(c, 0.7f);
    float m = std::min(h.x, h.y);
    // Runs a part for the left (-1) and the right (1); just the coordinates multiplied by s are
    // mirrored.
    auto pairOf = [&](auto&& fn) {
        fn(-1.0f);
        fn(1.0f);
    };
    // The numbers follow the label order in gameLookName, where "gato" becomes "head:11". A
    // missing or unreadable number gives 0 and, like one above 12, lands in the default.
    switch (variantNumber(a.variant, 0)) {
        case 1:  // bear: round ears
        case 7:  // mouse: big round ears
            pairOf([&](float s) {
                float r = m * (variantNumber(a.variant, 0) == 7 ? 0.34f : 0.24f);
                p.circle({s * h.x * 0.62f, h.y * 0.85f}, r, dark);
                p.circle({s * h.x * 0.62f, h.y * 0.85f}, r * 0.55f, withAlpha(kPink, c.a));
            });
            break;
        case 2:  // rabbit: long ears
            pairOf([&](float s) {
                p.ellipse({s * h.x * 0.4f, h.y * 1.15f}, m * 0.16f, m * 0.5f, dark);
                p.ellipse({s * h.x * 0.4f, h.y * 1.15f}, m * 0.08f, m * 0.36f, withAlpha(kPink, c.a));
            });
            break;
        case 11:  // cat: pointed ears
        case 3:   // pig
            pairOf([&](float s) {
                Vec2 ear[3] = {{s * h.x * 0.25f, h.y * 0.85f},
                               {s * h.x * 0.85f, h.y * 0.55f},
                               {s * h.x * 0.7f, h.y * 1.2f}};
                p.polygon(ear, dark);
            });
            if (variantNumber(a.variant, 0) == 3) {
                // The snout is centred at 0.3 of the half width to sit under the off-centre eyes.
                // The nostrils reach 0.12 m from its middle, inside its 0.22 m.
                p.ellipse({h.x * 0.3f, -h.y * 0.05f}, m * 0.22f, m * 0.15f, withAlpha(kPink, c.a));
                pairOf([&](float s) {
                    p.circle({h.x * 0.3f + s * m * 0.08f, -h.y * 0.05f}, m * 0.04f, withAlpha(kInk, c.a));
                });
            }
            break;
        case 4:   // chicken: comb and beak
        case 10:  // duck: bill
            // The duck shares the beak but skips the comb, whose circles lie 0.22 m apart with
            // radius 0.14 m and so overlap into one crest.
            if (variantNumber(a.variant, 0) == 4)
                for (int i = 0; i < 3; ++i)
                    p.circle({(static_cast<float>(i) - 1) * m * 0.22f, h.y * 1.02f}, m * 0.14f,
                             Color{0.9f, 0.2f, 0.25f, c.a});
            p.ellipse({h.x * 0.35f, -h.y * 0.05f}, m * 0.3f, m * 0.12f, Color{1.0f, 0.65f, 0.15f, c.a});
            break;
        case 5:  // reindeer: antlers
            pairOf([&](float s) {
                Color antler{0.55f, 0.38f, 0.22f, c.a};
                p.line({s * h.x * 0.35f, h.y * 0.8f}, {s * h.x * 0.6f, h.y * 1.3f}, m * 0.1f, antler);
                // The branch starts on the main beam: at height 1.1 the beam, running from 0.35 to
                // 0.6 across, is exactly at 0.5.
                p.line({s * h.x * 0.5f, h.y * 1.1f}, {s * h.x * 0.9f, h.y * 1.2f}, m * 0.08f, antler);
            });
            break;
        case 6:  // goat: small horns
        case 9:  // cow: horns and a patch
            pairOf([&](float s) {
                Vec2 horn[3] = {{s * h.x * 0.3f, h.y * 0.85f},
                                {s * h.x * 0.55f, h.y * 0.8f},
                                {s * h.x * 0.6f, h.y * 1.2f}};
                p.polygon(horn, Color{0.95f, 0.9f, 0.8f, c.a});
            });
            // The patch is not mirrored; it stays on the left, clear of the face.
            if (variantNumber(a.variant, 0) == 9)
                p.ellipse({-h.x * 0.4f, -h.y * 0.3f}, m * 0.22f, m * 0.16f, withAlpha(kInk, 0.8f * c.a));
            break;
        case 8:  // seal: whiskers
            pairOf([&](float s) {
                p.line({h.x * 0.3f, -h.y * 0.05f}, {h.x * 0.3f + s * m * 0.35f, -h.y * 0.1f}, m * 0.03f,
                       withAlpha(kInk, c.a));
            });
            // Drawn after the whiskers so the nose covers the point where they meet.
            p.circle({h.x * 0.3f, -h.y * 0.02f}, m * 0.07f, withAlpha(kInk, c.a));
            break;
        case 12:  // dog: floppy ears
            pairOf([&](float s) { p.ellipse({s * h.x * 0.85f, h.y * 0.45f}, m * 0.16f, m * 0.34f, dark); });
            break;
        default:  // the plain head adds nothing
            break;
    }
}

// The colour acts as a tint over each hat's fixed palette, so white shows the palette unchanged
// and the tint's alpha fades the hat.
void drawHat(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    Color t = a.color;
    int n = variantNumber(a.variant, 0);
    // Without this return, 0 would give -1 % 8, which is -1 in C++, and the default would draw a
    // sprout.
    if (n <= 0) return;
    // Eight designs repeat for higher numbers: hat 3 gives 2, the party cone, and hat 9 gives 0,
    // the top hat again.
    switch ((n - 1) % 8) {
        case 0:  // top hat
            p.roundedRect({-h.x, -h.y}, {h.x, -h.y * 0.6f}, h.y * 0.1f, tinted({0.15f, 0.14f, 0.2f, 1}, t));
            // Starts at -0.7, below the brim's top edge at -0.6, so no gap shows between the two.
            p.roundedRect({-h.x * 0.6f, -h.y * 0.7f}, {h.x * 0.6f, h.y}, h.y * 0.1f,
                          tinted({0.2f, 0.19f, 0.26f, 1}, t));
            p.rect({-h.x * 0.6f, -h.y * 0.45f}, {h.x * 0.6f, -h.y * 0.2f},
                   tinted({0.85f, 0.25f, 0.3f, 1}, t));
            break;
        case 1:  // cap
            p.ellipse({0, -h.y * 0.2f}, h.x * 0.75f, h.y * 0.7f, tinted({0.2f, 0.45f, 0.9f, 1}, t));
            // The peak points right, the way the jelly faces, and ends at 0.45 + 0.55 = 1.0, the
            // edge of the half size.
            p.ellipse({h.x * 0.45f, -h.y * 0.7f}, h.x * 0.55f, h.y * 0.2f,
                      tinted({0.15f, 0.35f, 0.75f, 1}, t));
            break;
        case 2: {  // party cone
            Vec2 cone[3] = {{-h.x * 0.55f, -h.y}, {h.x * 0.55f, -h.y}, {0, h.y * 0.8f}};
            p.polygon(cone, tinted({0.95f, 0.45f, 0.75f, 1}, t));
            p.circle({0, h.y * 0.8f}, std::min(h.x, h.y) * 0.18f, tinted({1, 0.9f, 0.3f, 1}, t));
            break;
        }
        case 3: {  // crown
            Color gold = tinted({1.0f, 0.8f, 0.2f, 1}, t);
            p.rect({-h.x * 0.7f, -h.y}, {h.x * 0.7f, -h.y * 0.2f}, gold);
            for (float x : {-0.7f, 0.0f, 0.7f}) {
                // Tip bases sit at -0.3, a little inside the band that ends at -0.2, which joins
                // them without a seam. The outer tips flare to the full half width while the band
                // stops at 0.7.
                Vec2 tip[3] = {
                    {h.x * (x - 0.3f), -h.y * 0.3f}, {h.x * (x + 0.3f), -h.y * 0.3f}, {h.x * x, h.y * 0.6f}};
                p.polygon(tip, gold);
            }
            p.circle({0, -h.y * 0.6f}, std::min(h.x, h.y) * 0.14f, tinted({0.85f, 0.2f, 0.3f, 1}, t));
            break;
        }
        case 4:  // beanie with a pompom
            p.ellipse({0, -h.y * 0.4f}, h.x * 0.8f, h.y * 0.6f, tinted({0.3f, 0.75f, 0.55f, 1}, t));
            // Painted after the dome to cover its curved lower part and give the beanie a straight
            // edge.
            p.rect({-h.x * 0.82f, -h.y}, {h.x * 0.82f, -h.y * 0.55f}, tinted({0.22f, 0.6f, 0.45f, 1}, t));
            p.circle({0, h.y * 0.45f}, std::min(h.x, h.y) * 0.25f, tinted({0.95f, 0.95f, 0.95f, 1}, t));
            break;
        case 5:  // chef hat
            for (float x : {-0.45f, 0.0f, 0.45f})
                p.circle({h.x * x, h.y * 0.2f}, std::min(h.x, h.y) * 0.42f, tinted(kWhite, t));
            // Comes after the puffs so that it hides their lower edges.
            p.rect({-h.x * 0.55f, -h.y}, {h.x * 0.55f, -h.y * 0.1f}, tinted({0.92f, 0.92f, 0.95f, 1}, t));
            break;
        case 6:  // halo
            // Both colours are equal, so the ring is flat rather than fading across its width.
            p.ring({0, h.y * 0.2f}, std::min(h.x, h.y) * 0.45f, std::min(h.x, h.y) * 0.62f,
                   tinted({1, 0.92f, 0.4f, 0.95f}, t), tinted({1, 0.92f, 0.4f, 0.95f}, t));
            break;
        // Reached for remainder 7, as with hats 8 and 16.
        default:  // sprout
            p.line({0, -h.y}, {0, 0}, std::min(h.x, h.y) * 0.1f, tinted({0.3f, 0.7f, 0.3f, 1}, t));
            p.ellipse({-h.x * 0.3f, h.y * 0.2f}, h.x * 0.3f, h.y * 0.18f, tinted({0.4f, 0.85f, 0.4f, 1}, t));
            p.ellipse({h.x * 0.3f, h.y * 0.3f}, h.x * 0.3f, h.y * 0.18f, tinted({0.45f, 0.9f, 0.45f, 1}, t));
            break;
    }
}

void drawBody(Painter& p, const LookArgs& a) {
    Vec2 h = a.half;
    Color c = a.color;
    // What is left of a jelly: a flattened puddle with a bone poking out.
    p.ellipse({0, -h.y * 0.45f}, h.x, h.y * 0.45f, withAlpha(shade(c, 0.55f), c.a));
    // Smaller than the dark ellipse beneath it, so a rim stays visible, mostly below: this one
    // ends at -0.78 half heights, the dark one at -0.9.
    p.ellipse({0, -h.y * 0.4f}, h.x * 0.94f, h.y * 0.38f, c);
    p.ellipse({-h.x * 0.4f, -h.y * 0.25f}, h.x * 0.22f, h.y * 0.08f, Color{1, 1, 1, 0.45f * c.a});
    Color bone{0.96f, 0.94f, 0.88f, c.a};
    float m = std::min(h.x, h.y);
    // The bone comes last and rises from inside the puddle to above the centre line, with two
    // circles as the knobs of its upper end.
    p.line({h.x * 0.1f, -h.y * 0.3f}, {h.x * 0.3f, h.y * 0.35f}, m * 0.14f, bone);
    p.circle({h.x * 0.24f, h.y * 0.42f}, m * 0.1f, bone);
    p.circle({h.x * 0.38f, h.y * 0.34f}, m * 0.1f, bone);
}
}  // namespace

// These names have to match what gameLookName returns before the colon, such as "head" in
// "head:1"; a changed name here needs the same change there.
void addCharacterLooks(SpriteLooks& looks) {
    looks.add("jelly", drawJelly);
    looks.add("head", drawHead);
    looks.add("hat", drawHat);
    looks.add("body", drawBody);
}

}  // namespace jelly::render
