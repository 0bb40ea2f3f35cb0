#!/usr/bin/env python3
# Shows, without the editor, how FAT through fusefat loses a save of a game that saves by rename:
# a "game" saves n by writing king1.tmp and renaming it over king1.sav, then reads king1.sav back;
# a "reader" opens king1.sav, reads it, optionally writes 4 bytes at offset 100 (as the editor's
# patch in place does), and closes. With the reader writing, the name soon gives back the bytes of
# the file the rename replaced ("saved 6 read back 5"), and fusefat then often hangs.
#
#   mkfs.fat -C fat.img 65536 && mkdir fat && fusefat -s -o rw+ fat.img fat
#   python3 scripts/fusefat-rename-repro.py fat/game 20 0.002 write   # saves lost
#   python3 scripts/fusefat-rename-repro.py fat/game 20 0.002 read    # none lost
import os, sys, time, struct
import os, sys, time, struct
d = sys.argv[1]; secs = float(sys.argv[2]); hold = float(sys.argv[3]); write = sys.argv[4] == "write"
os.makedirs(d, exist_ok=True)
save = os.path.join(d, "king1.sav"); tmp = os.path.join(d, "king1.tmp")
body = bytearray(b"\x5a" * 20000)
def put(path, n):
    body[200:208] = struct.pack("<Q", n)
    with open(path, "wb") as f: f.write(body)
put(save, 0)
pid = os.fork()
if pid == 0:
    end = time.time() + secs
    while time.time() < end:
        try:
            fd = os.open(save, os.O_RDWR if write else os.O_RDONLY); os.pread(fd, 20000, 0)
            if write: os.pwrite(fd, b"\x01\x02\x03\x04", 100); os.fsync(fd); os.pread(fd, 20000, 0)
            time.sleep(hold); os.close(fd)
        except FileNotFoundError: pass
        time.sleep(0.001)
    os._exit(0)
end = time.time() + secs; lost = 0; n = 0
while time.time() < end:
    n += 1; put(tmp, n); os.rename(tmp, save); time.sleep(0.005)
    fd = os.open(save, os.O_RDONLY); got = struct.unpack("<Q", os.pread(fd, 20000, 0)[200:208])[0]; os.close(fd)
    if got != n: lost += 1; print("saved", n, "read back", got, flush=True)
os.waitpid(pid, 0)
print("saves", n, "lost", lost, "leftovers", sorted(os.listdir(d)))
