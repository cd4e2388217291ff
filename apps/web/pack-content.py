#!/usr/bin/env python3
"""Packs a content folder into the browser build's one download (read by ContentPack.h).

Usage: pack-content.py CONTENT_DIR OUTPUT [--exclude SUBFOLDER ...]
Paths in the pack are relative to CONTENT_DIR with '/' separators, sorted, so a build of the
same files gives the same bytes (the service worker's version is made of them).
"""
import argparse
import os
import struct
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('content')
    ap.add_argument('output')
    ap.add_argument('--exclude', action='append', default=[])
    args = ap.parse_args()
    files = []
    for root, dirs, names in os.walk(args.content):
        rel_root = os.path.relpath(root, args.content)
        dirs[:] = sorted(d for d in dirs
                         if os.path.normpath(os.path.join(rel_root, d)) not in args.exclude)
        for name in names:
            rel = os.path.normpath(os.path.join(rel_root, name)).replace(os.sep, '/')
            if '\t' in rel or '\n' in rel:
                sys.exit(f'pack-content: "{rel}": tabs and newlines cannot be in a pack path')
            files.append(rel)
    files.sort()
    index, blobs, offset = [], [], 0
    for rel in files:
        with open(os.path.join(args.content, rel), 'rb') as f:
            data = f.read()
        index.append(f'{rel}\t{offset}\t{len(data)}\n')
        blobs.append(data)
        offset += len(data)
    head = ''.join(index).encode('utf-8')
    with open(args.output, 'wb') as out:
        out.write(b'OVP1' + struct.pack('<I', len(head)) + head)
        for b in blobs:
            out.write(b)
    print(f'packed {len(files)} files, {offset} bytes')


if __name__ == '__main__':
    main()
