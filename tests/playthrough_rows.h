// The play-through in stretches: one function for each run of consecutive
// walkthrough rows played in one place, named by its first and last row.
// The whole-game play-through calls them all in row order from a new game;
// each area's own play-through calls its stretches from a seeded save.
//
// What a stretch may count on, and what it leaves:
// - On entry, rows 1 to first - 1 are done and saved, the satchel holds
//   what those rows leave in it, and the player stands in a location scene
//   (not a close-up or puzzle) with the overlay shown and no tip or dialog
//   open; the satchel bar may be open or closed.
// - It reaches its place by fast travel (Playthrough::travel to a hub that
//   earlier rows have visited) and the paths, and plays its rows as a player
//   would, checking the flags, the satchel and the hint on disk. Nothing is
//   seeded inside a stretch.
// - It returns with rows 1 to last done and saved, standing in a location
//   scene with the overlay shown (a close-up is left by its back button).
#pragma once

#include "playthrough_fixture.h"

namespace playthrough {

// The jungle (from the opening beach, which the new game's letter leads to).
void playRows1To26(Playthrough& p);
void playRows43To45(Playthrough& p);
void playRows64To65(Playthrough& p);
void playRows69To72(Playthrough& p);
void playRows82To88(Playthrough& p);
void playRows115To117(Playthrough& p);
void playRows120To122(Playthrough& p);

// The ship.
void playRows27To42(Playthrough& p);
void playRows46To63(Playthrough& p);
void playRows66To68(Playthrough& p);
void playRows73To81(Playthrough& p);
void playRows89To99(Playthrough& p);

// The fort, its trails and ship trail 3.
void playRows100To102(Playthrough& p);
void playRows103To106(Playthrough& p);
void playRows107To109(Playthrough& p);
void playRows110To114(Playthrough& p);
void playRows118To119(Playthrough& p);
void playRows137To151(Playthrough& p);
void playRows163To179(Playthrough& p);
void playRows186To190(Playthrough& p);
void playRows214To221(Playthrough& p);

// The beach's canoe and the island.
void playRows123To136(Playthrough& p);
void playRows152To157(Playthrough& p);
void playRows160To162(Playthrough& p);
void playRows180To180(Playthrough& p);
void playRows191To193(Playthrough& p);
void playRows203To213(Playthrough& p);
void playRows225To231(Playthrough& p);

// The village.
void playRows158To159(Playthrough& p);
void playRows181To185(Playthrough& p);
void playRows199To202(Playthrough& p);
void playRows232To237(Playthrough& p);

// The waterfall and its caves, and the ending: the last stretch climbs to
// cave 4, finds the map and ends on the thank-you screen.
void playRows194To198(Playthrough& p);
void playRows222To224(Playthrough& p);
void playRows238To239(Playthrough& p);

}  // namespace playthrough
