#!/usr/bin/env bash
# The program under a screen reader's bus: with the accessibility bus on, a client asks the program's
# application object for all its properties in one call (as AT-SPI libraries do to fill their caches). The
# program answers (an error is an answer) and keeps running.
# Usage: accessibility_getall.sh <program>
set -u
program=$1
for tool in dbus-daemon gdbus Xvfb /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps installs it)"; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work HOME=$work

dbus-daemon --session --nofork --print-address=3 3>"$work/address" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
a11y=
for _ in $(seq 100); do
  a11y=$(gdbus call --session -d org.a11y.Bus -o /org/a11y/bus -m org.a11y.Bus.GetAddress 2>/dev/null |
         sed -n "s/^('\(.*\)',)$/\1/p")
  [ -n "$a11y" ] && break
  sleep 0.1
done
[ -n "$a11y" ] || { echo "no accessibility bus"; exit 1; }

# Xvfb picks a free display and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n 1 "$work/display")
[ "$display" != ":" ] || { echo "Xvfb did not start"; exit 1; }
# A program folder of its own, so that nothing of another run is touched.
mkdir -p "$work/program"
cp -r "$(dirname "$program")/." "$work/program/"
DISPLAY=$display QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/program/$(basename "$program")" \
  >"$work/program.log" 2>&1 &
app=$!
pids+=($app)

toolkitName() {
  timeout 2 gdbus call -a "$a11y" -d "$1" -o /org/a11y/atspi/accessible/root \
    -m org.freedesktop.DBus.Properties.Get org.a11y.atspi.Application ToolkitName 2>/dev/null
}

# Wait until the program's bridge answers a single property.
name=
for _ in $(seq 200); do
  for n in $(gdbus call -a "$a11y" -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.ListNames \
             2>/dev/null | grep -o "':[0-9.]*'" | tr -d "'"); do
    if toolkitName "$n" | grep -q "'Qt'"; then
      name=$n
      break 2
    fi
  done
  sleep 0.1
done
[ -n "$name" ] || { echo "the program never answered on the accessibility bus"; cat "$work/program.log"; exit 1; }
sleep 3 # the guard looks for the bridge every second

for iface in org.a11y.atspi.Application org.a11y.atspi.Accessible; do
  timeout 5 gdbus call -a "$a11y" -d "$name" -o /org/a11y/atspi/accessible/root \
    -m org.freedesktop.DBus.Properties.GetAll "$iface" >"$work/reply" 2>&1
  echo "GetAll $iface: $(head -c 200 "$work/reply")"
done
sleep 0.5
if ! kill -0 "$app" 2>/dev/null; then
  echo "the program died"
  cat "$work/program.log"
  exit 1
fi
toolkitName "$name" | grep -q "'Qt'" ||
  { echo "single properties are no longer answered"; exit 1; }
echo "the program answered and runs on"
