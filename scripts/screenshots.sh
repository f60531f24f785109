#!/usr/bin/env bash
# Retakes every picture in docs/screenshots/ from the game as it is now (the
# browser's browser-phone.png is taken by ./scripts/web.sh's own test).
#   ./scripts/screenshots.sh [BUILD_DIR]      (default: build; relative to the current folder)
#   SHOTS="win_panel lose_panel" ./scripts/screenshots.sh    retakes only those
# Needs xvfb-run. A screenshot run advances one frame period per frame, so
# every picture comes out the same on every run of the same build; at the end
# the script checks that no two pictures are alike.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
hockey="$(cd "$build" 2>/dev/null && pwd)/hockey" || hockey="$build/hockey"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[[ -x "$hockey" ]] || { echo "no game at $hockey: build it first (./scripts/build.sh build)" >&2; exit 1; }
mkdir -p "$out"

# shot NAME SIZE FRAMES SCENE INPUT_JSON [more flags...]: one picture from a fresh store,
# taken beside as many others as the machine has cores (each its own screen);
# wait_shots waits for them all and fails if one did.
shot() {
  local name=$1 size=$2 frames=$3 scene=$4 input=$5
  shift 5
  [[ -z "${SHOTS:-}" || " $SHOTS " == *" $name "* ]] || return 0
  local data="$work/data-$name"
  rm -rf "$data"
  printf '%s\n' "$input" > "$work/$name.json"
  while (( $(jobs -rp | wc -l) >= $(nproc) )); do wait -n || true; done
  ( xvfb-run -a -s "-screen 0 ${size}x24" "$hockey" --data-dir "$data" --scene "$scene" --size "$size" \
      --input "$work/$name.json" --frames "$frames" --screenshot "$out/$name.png" "$@" > "$work/$name.log" 2>&1 &&
      echo "$name.png" || echo "$name" >> "$work/failed" ) &
}
wait_shots() {
  wait
  [[ -f "$work/failed" ]] || return 0
  while read -r name; do echo "$name: the game failed:" >&2; cat "$work/$name.log" >&2; done < "$work/failed"
  exit 1
}

# Gestures: press, pull back and hold (the arrow shows); press, pull and let go, again and again.
# hold DOWN_T MOVE_T X Y [PRESS_X PRESS_Y]
hold() { echo "{ \"t\": $1, \"type\": \"down\", \"x\": ${5:-270}, \"y\": ${6:-600} }, { \"t\": $2, \"type\": \"move\", \"x\": $3, \"y\": $4 }"; }
# shots FROM TO: a press, a pull straight back and a release every 1.5 s.
shots() {
  python3 -c '
import sys
t, end, steps = float(sys.argv[1]), float(sys.argv[2]), []
while t < end:
    steps += [f"{{ \"t\": {t:g}, \"type\": \"down\", \"x\": 270, \"y\": 400 }}",
              f"{{ \"t\": {t + 0.1:g}, \"type\": \"move\", \"x\": 270, \"y\": 250 }}",
              f"{{ \"t\": {t + 0.3:g}, \"type\": \"up\", \"x\": 270, \"y\": 250 }}"]
    t += 1.5
print(", ".join(steps))' "$1" "$2"
}
prefs='"prefs": { "level": 1, "coins": 120 }'
aim="{ \"prefs\": { \"level\": 1, \"coins\": 40 }, \"events\": [ $(hold 0.5 0.6 240 440) ] }"

# The menus.
shot arcade_menu 540x960 40 ClassicLevel "{ $prefs }"
shot arcade_menu_1080x2340 1080x2340 40 ClassicLevel "{ $prefs }"
# The same phone with a notch-sized top and a home bar below (--safe-area): the menu and a
# match keep clear of them. A tablet, on which the whole reference layout fits inside the
# screen: the menu and the buy panel.
notch="--safe-area 132,0,96,0"
middle='{ "t": 0.5, "type": "down", "x": 540, "y": 1170 }, { "t": 0.55, "type": "up", "x": 540, "y": 1170 }'
shot arcade_menu_safe_area 1080x2340 40 ClassicLevel "{ $prefs }" $notch
shot match_safe_area 1080x2340 200 ClassicLevel "{ $prefs, \"events\": [ $middle ] }" $notch
shot arcade_menu_1536x2048 1536x2048 40 ClassicLevel "{ $prefs }"
shot tournament_buy_panel_1536x2048 1536x2048 60 ClassicLevel \
  "{ $prefs, \"events\": [ { \"t\": 0.5, \"type\": \"click\", \"button\": \"TournamentButton\" } ] }"

# Each level 2.5 s after the first touch, the finger still pulling back; the
# rotating gates 5 s after a tap, turned away, as time runs slowly while the
# finger pulls (the tutorial's first level shows its target hint while the
# finger is down).
levels=(TutorialLevel ClassicLevel GoalkeeperLevel RotatingGatesLevel BonusLevel HalfbacksLevel ShootOutLevel
        IceLevel DefendedGatesLevel IceShootOutLevel)
for i in "${!levels[@]}"; do
  level=${levels[$i]} frames=150 input=$aim
  [[ $level == TutorialLevel ]] && input="{ \"prefs\": { \"level\": 0 }, \"events\": [ $(hold 0.5 0.6 240 440) ] }"
  [[ $level == RotatingGatesLevel ]] && frames=330 &&
    input='{ "prefs": { "level": 1, "coins": 40 }, "events": [ { "t": 0.5, "type": "down", "x": 270, "y": 600 }, { "t": 0.55, "type": "up", "x": 270, "y": 600 } ] }' 
  shot "$(printf 'level%02d-%s' $((i + 1)) "$level")" 540x960 "$frames" "$level" "$input"
done

# In a match: a long pull to the side on a tall phone; the tutorial's drag
# hint once the player has stood still; the shoot-out board after a few attacks.
shot match_pull_arrow 1080x2340 150 ClassicLevel "{ $prefs, \"events\": [ $(hold 0.5 0.6 780 900 540 1300) ] }"
shot tutorial_hint 540x960 200 TutorialLevel '{ "prefs": { "level": 0 } }'
shot shootout_board 540x960 720 ShootOutLevel "{ $prefs, \"events\": [ $(shots 0.5 12) ] }"

# The result panels: the tutorial won by its first goal, the balance counting
# up from before the reward; a minute of standing still against the bot.
# The tutorial's play: the puck carried up the rink after the dash, and the
# goal as it falls (at frames the same input always reaches).
shot puck_carried 540x960 215 TutorialLevel "{ \"prefs\": { \"level\": 0, \"coins\": 40 }, \"events\": [ $(shots 0.5 5) ] }"
shot goal_moment 540x960 287 TutorialLevel "{ \"prefs\": { \"level\": 0, \"coins\": 40 }, \"events\": [ $(shots 0.5 5) ] }"
shot win_panel 540x960 380 TutorialLevel "{ \"prefs\": { \"level\": 0, \"coins\": 40 }, \"events\": [ $(shots 0.5 5) ] }"
tap='{ "t": 0.5, "type": "down", "x": 270, "y": 400 }, { "t": 0.55, "type": "up", "x": 270, "y": 400 }'
shot lose_panel 540x960 3720 ClassicLevel "{ $prefs, \"events\": [ $tap ] }"
# The player's goal watched again from the result panel (one goal early, then
# standing still while the bot scores): its button, the puck on its way in
# through the shot camera, and at the goal mouth a frame before the score turns.
watch=$(python3 -c '
import json, sys
script = json.load(open(sys.argv[1]))
script["events"].append({"t": 62, "type": "click", "button": "WatchGoalButton"})
print(json.dumps(script))' "$root/tests/data/scripts/one_goal_then_still.json")
shot goal_replay_button 540x960 3700 ClassicLevel "$watch"
shot goal_replay 540x960 3850 ClassicLevel "$watch"
shot goal_replay_scoring 540x960 3893 ClassicLevel "$watch"

# The tournament's purchase: the panel, too few coins, the question, the team list.
shot tournament_buy_panel 540x960 60 ClassicLevel \
  "{ $prefs, \"events\": [ { \"t\": 0.5, \"type\": \"click\", \"button\": \"TournamentButton\" } ] }"
shot tournament_buy_short 540x960 60 ClassicLevel \
  "{ \"prefs\": { \"level\": 1, \"coins\": 70 }, \"events\": [ { \"t\": 0.5, \"type\": \"click\", \"button\": \"TournamentButton\" } ] }"
shot tournament_buy_confirm 540x960 80 ClassicLevel \
  "{ $prefs, \"events\": [ { \"t\": 0.5, \"type\": \"click\", \"button\": \"TournamentButton\" },
     { \"t\": 1.0, \"type\": \"click\", \"button\": \"BuyButton\" } ] }"
shot tournament_team_list 540x960 80 ClassicLevel \
  "{ $prefs, \"events\": [ { \"t\": 0.5, \"type\": \"click\", \"button\": \"TournamentButton\" },
     { \"t\": 1.0, \"type\": \"down\", \"x\": 270, \"y\": 676 }, { \"t\": 1.05, \"type\": \"up\", \"x\": 270, \"y\": 676 } ] }"

# A stored tournament of the first league (four teams a group, two in the
# playoff), the user playing Slovakia: after the first group match, and at the final.
tournament() {
  local played=$1 scores=$2
  python3 - "$played" "$scores" <<'EOF'
import json, sys
played, scores = int(sys.argv[1]), [int(s) for s in sys.argv[2].split(",")]
ids = [9, 12, 1, 0]
group = [{"Id": i, "IdInGroup": n, "Score": s, "PlayedWithIds": []} for n, (i, s) in enumerate(zip(ids, scores))]
playoff = [{"Id": 3, "IdInGroup": 0, "Score": 0, "PlayedWithIds": []}, {"Id": 6, "IdInGroup": 0, "Score": 0, "PlayedWithIds": []}]
info = {"Id": 0, "Groups": 4, "TeamsToPlayoff": 2, "TeamsInGroup": group, "PlayoffTeams": playoff,
        "UserTeamId": 5, "UserMatchesPlayed": played}
print(json.dumps(json.dumps(info)))
EOF
}
# Entered from the arcade menu, as a player does, at 0.3 s.
stored() {
  echo "\"prefs\": { \"level\": 4, \"coins\": 40, \"tournamentTeamId\": 5, \"tournament\": $(tournament "$1" "$2") },
        \"events\": [ { \"t\": 0.3, \"type\": \"click\", \"button\": \"TournamentButton\" }"
}
later_tap='{ "t": 1.0, "type": "down", "x": 270, "y": 400 }, { "t": 1.05, "type": "up", "x": 270, "y": 400 }' 
shot tournament_group_table 540x960 50 ClassicLevel "{ $(stored 1 3,0,0,3) ] }"
shot tournament-match 1080x2340 100 ClassicLevel "{ $(stored 1 3,0,0,3),
  { \"t\": 1.0, \"type\": \"down\", \"x\": 540, \"y\": 1000 }, { \"t\": 1.05, \"type\": \"up\", \"x\": 540, \"y\": 1000 } ] }"
shot tournament_lose 540x960 3760 ClassicLevel "{ $(stored 1 3,0,0,3), $later_tap ] }"

# The final won: a copy of the assets whose bot stands still.
cp -r "$root/assets" "$work/assets"
sed -i 's/{"type": "BotPlayerControl"}/{"type": "BotPlayerControl", "enabled": false}/' "$work/assets/templates/BotPlayer.json"
grep -q '"BotPlayerControl", "enabled": false' "$work/assets/templates/BotPlayer.json" ||
  { echo "could not switch the bot off in the copy of the assets" >&2; exit 1; }
shot tournament_champions 540x960 3790 ClassicLevel "{ $(stored 5 9,6,3,3), $(shots 1.0 58) ] }" \
  --assets "$work/assets"

# Every screen shape: the menu, aiming, the player's goal, the bot's goal, a
# result card, the buy sheet and the group table at five sizes, kept small
# (the longer side 640 pixels, a palette of 160 colours) in docs/screenshots/sizes/.
# Gestures are given on the 540 x 960 reference layout and placed on each
# screen as the canvas places it (fitted inside), so every size plays the same.
sizes=(540x960 1080x2340 1440x3200 1536x2048 2340x1080)
mkdir -p "$out/sizes"
# at W H X Y: the screen pixel of the reference layout's point X, Y (y up).
at() {
  python3 -c 'import sys; w, h, x, y = map(float, sys.argv[1:]); s = min(w / 540, h / 960)
print(f"\"x\": {w / 2 + (x - 270) * s:.0f}, \"y\": {h / 2 + (y - 480) * s:.0f}")' "$@"
}
# The bot scores alone after a tap: the frame of its first goal, from a headless run.
echo '{ "prefs": { "level": 1, "coins": 120 }, "events": [ { "t": 0.5, "type": "down", "x": 270, "y": 400 }, { "t": 0.55, "type": "up", "x": 270, "y": 400 } ] }' > "$work/against.json"
"$hockey" --headless --data-dir "$work/data-against" --scene ClassicLevel --input "$work/against.json" \
  --seconds 62 --report "$work/against-report.json" > /dev/null
against=$(python3 -c '
import json, sys
events = json.load(open(sys.argv[1]))["events"]
print(next(e["frame"] for e in events if e["type"] == "score" and e["bot"] > 0) + 20)' "$work/against-report.json")
# small NAME SIZE FRAMES SCENE INPUT_JSON: one picture at SIZE, made small once all are taken.
small() { shot "sizes-$1-$2" "$2" "$3" "$4" "$5"; }
tutorial_shots() {
  local w=$1 h=$2 t=0.5 steps=()
  while python3 -c "import sys; sys.exit(0 if $t < 5 else 1)"; do
    steps+=("{ \"t\": $t, \"type\": \"down\", $(at "$w" "$h" 270 400) }"
            "{ \"t\": $(python3 -c "print($t + 0.1)"), \"type\": \"move\", $(at "$w" "$h" 270 250) }"
            "{ \"t\": $(python3 -c "print($t + 0.3)"), \"type\": \"up\", $(at "$w" "$h" 270 250) }")
    t=$(python3 -c "print($t + 1.5)")
  done
  local IFS=,
  echo "${steps[*]}"
}
for size in "${sizes[@]}"; do
  w=${size%x*} h=${size#*x}
  small menu "$size" 40 ClassicLevel '{ "prefs": { "level": 2, "coins": 120 } }'
  small aiming "$size" 150 ClassicLevel "{ \"prefs\": { \"level\": 1, \"coins\": 40 }, \"events\": [
    { \"t\": 0.5, \"type\": \"down\", $(at "$w" "$h" 270 600) }, { \"t\": 0.6, \"type\": \"move\", $(at "$w" "$h" 230 470) } ] }"
  goal="{ \"prefs\": { \"level\": 0, \"coins\": 40 }, \"events\": [ $(tutorial_shots "$w" "$h") ] }"
  small goal "$size" 290 TutorialLevel "$goal"
  small against "$size" "$against" ClassicLevel "{ \"prefs\": { \"level\": 1, \"coins\": 120 }, \"events\": [
    { \"t\": 0.5, \"type\": \"down\", $(at "$w" "$h" 270 400) }, { \"t\": 0.55, \"type\": \"up\", $(at "$w" "$h" 270 400) } ] }"
  small card "$size" 390 TutorialLevel "$goal"
  small buy "$size" 60 ClassicLevel \
    '{ "prefs": { "level": 1, "coins": 120 }, "events": [ { "t": 0.5, "type": "click", "button": "TournamentButton" } ] }'
  small group "$size" 50 ClassicLevel "{ $(stored 1 3,0,0,3) ] }"
done
wait_shots
for big in "$out"/sizes-*.png; do
  [[ -f "$big" ]] || continue
  name=${big##*/sizes-}
  ffmpeg -loglevel error -y -i "$big" -vf "scale='if(gt(iw,ih),640,-2)':'if(gt(iw,ih),-2,640)':flags=lanczos,split[a][b];[a]palettegen=max_colors=160:stats_mode=full[p];[b][p]paletteuse=dither=none" \
    "$out/sizes/$name"
  rm "$big"
done

# No two pictures alike.
wait_shots
[[ -z "${SHOTS:-}" ]] || exit 0
dups=$(cd "$out" && md5sum ./*.png sizes/*.png | sort | uniq -w32 -D)
if [[ -n "$dups" ]]; then
  echo "pictures that are the same:" >&2
  echo "$dups" >&2
  exit 1
fi
echo "all in $out, no two alike"
