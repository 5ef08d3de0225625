#!/usr/bin/env python3
"""Reads the resources of a built Orvanti.exe and fails unless it carries its icon (every size
Windows asks for), its version information (the project's version, product, description and
licence) and its manifest (DPI awareness, common controls 6, UTF-8, Windows 10/11, asInvoker).

    check_resources.py EXE VERSION WORKDIR

wrestool and icotool (Debian's icoutils) take the resources apart; nothing here runs the program.
"""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def extract(exe, kind, out):
    subprocess.run(["wrestool", "-x", "--raw", "--type=" + kind, "-o", str(out), str(exe)], check=True)
    return out.read_bytes()


def version_blocks(blob, start=0, end=None):
    """The blocks of a VS_VERSIONINFO resource, depth first, as (key, value) pairs: each block is
    its length, its value's length, its type (1: text), its UTF-16 key, padding to 4 bytes, its
    value, padding, and its children."""
    end = len(blob) if end is None else end
    while start + 6 <= end:
        length, value_length, kind = struct.unpack_from("<3H", blob, start)
        if length == 0:
            break
        key_end = start + 6
        while blob[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = blob[start + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_bytes = value_length * 2 if kind == 1 else value_length
        value = blob[value_start:value_start + value_bytes]
        if kind == 1:
            value = value.decode("utf-16-le").rstrip("\0")
        yield key, value
        children = (value_start + value_bytes + 3) & ~3
        yield from version_blocks(blob, children, start + length)
        start = (start + length + 3) & ~3


def main():
    exe, version, work = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    work.mkdir(parents=True, exist_ok=True)

    # The icon: Explorer takes the group with the lowest number.
    ico = work / "orvanti.ico"
    subprocess.run(["wrestool", "-x", "--type=group_icon", "--name=1", "-o", str(ico), str(exe)], check=True)
    listing = subprocess.run(["icotool", "-l", str(ico)], check=True, capture_output=True, text=True).stdout
    sizes = sorted(int(line.split("--width=")[1].split()[0]) for line in listing.splitlines() if "--width=" in line)
    check(sizes == [16, 20, 24, 32, 40, 48, 64, 256], "icon sizes %s" % sizes)
    check("--bit-depth=32" in listing and "--bit-depth=8" not in listing, "icon images in 32-bit colour")
    # The 16-pixel image is drawn for 16 pixels: only the icon's own colours.
    subprocess.run(["icotool", "-x", "--width=16", "-o", str(work / "icon-16.png"), str(ico)], check=True)
    small = subprocess.run(["bash", str(Path(__file__).resolve().parent.parent / "app" / "check_small_icon.sh"),
                            str(work / "icon-16.png")], capture_output=True, text=True)
    check(small.returncode == 0, "16-pixel icon drawn for 16 pixels %s" % (small.stdout + small.stderr).strip())

    # The version: the fixed numbers and the texts.
    blob = extract(exe, "version", work / "version.bin")
    major, minor, patch = (int(p) for p in version.split("."))
    fixed = blob.find(struct.pack("<I", 0xFEEF04BD))
    check(fixed >= 0, "fixed version information present")
    if fixed >= 0:
        fileMs, fileLs, productMs, productLs = struct.unpack_from("<4I", blob, fixed + 8)
        check((fileMs, fileLs) == (major << 16 | minor, patch << 16), "file version %s.0" % version)
        check((productMs, productLs) == (major << 16 | minor, patch << 16), "product version %s.0" % version)
    values = {key: value for key, value in version_blocks(blob) if isinstance(value, str)}
    check(values.get("FileVersion") == version, "FileVersion %r" % values.get("FileVersion"))
    check(values.get("ProductVersion") == version, "ProductVersion %r" % values.get("ProductVersion"))
    check(values.get("ProductName") == "Orvanti", "ProductName %r" % values.get("ProductName"))
    check(values.get("OriginalFilename") == "Orvanti.exe", "OriginalFilename %r" % values.get("OriginalFilename"))
    check(bool(values.get("FileDescription", "").startswith("Orvanti")),
          "FileDescription %r" % values.get("FileDescription"))
    check("MIT" in values.get("LegalCopyright", ""), "LegalCopyright %r" % values.get("LegalCopyright"))

    # The manifest, read as the loader reads it.
    manifest = extract(exe, "24", work / "manifest.xml")
    root = ET.fromstring(manifest)
    ns = {
        "v1": "urn:schemas-microsoft-com:asm.v1",
        "v3": "urn:schemas-microsoft-com:asm.v3",
        "c": "urn:schemas-microsoft-com:compatibility.v1",
        "ws05": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
        "ws16": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
        "ws19": "http://schemas.microsoft.com/SMI/2019/WindowsSettings",
    }

    def text(path):
        node = root.find(path, ns)
        return None if node is None else (node.text or "").strip()

    settings = "v3:application/v3:windowsSettings/"
    awareness = [a.strip() for a in (text(settings + "ws16:dpiAwareness") or "").split(",")]
    check(awareness == ["PerMonitorV2", "PerMonitor"], "dpiAwareness %s" % awareness)
    check(text(settings + "ws05:dpiAware") == "true/pm",
          "dpiAware %r (per-monitor for the older systems)" % text(settings + "ws05:dpiAware"))
    check(text(settings + "ws19:activeCodePage") == "UTF-8", "activeCodePage %r" % text(settings + "ws19:activeCodePage"))
    controls = [a.attrib for a in root.iterfind("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", ns)]
    check(any(a.get("name") == "Microsoft.Windows.Common-Controls" and a.get("version") == "6.0.0.0" for a in controls),
          "common controls 6.0.0.0")
    os_ids = [s.get("Id") for s in root.iterfind("c:compatibility/c:application/c:supportedOS", ns)]
    check("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in os_ids, "supportedOS Windows 10 and 11")
    level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel", ns)
    check(level is not None and level.get("level") == "asInvoker", "requestedExecutionLevel asInvoker")
    identity = root.find("v1:assemblyIdentity", ns)
    check(identity is not None and identity.get("version") == version + ".0", "assembly version %s.0" % version)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
