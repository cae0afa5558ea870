"""Just enough of the class-file format for the checks: a class's name, its super class, its
interfaces, the members it declares and the members its code refers to (its constant pool)."""
import struct

# Constant pool tags and the bytes their entries take after the tag (Utf8's vary).
SIZES = {3: 4, 4: 4, 5: 8, 6: 8, 7: 2, 8: 2, 9: 4, 10: 4, 11: 4, 12: 4, 15: 3, 16: 2, 17: 4, 18: 4, 19: 2, 20: 2}
REFS = {9: 'field', 10: 'method', 11: 'method'}


class ClassFile:
    def __init__(self, data):
        if data[:4] != b'\xca\xfe\xba\xbe':
            raise ValueError('not a class file')
        count = struct.unpack_from('>H', data, 8)[0]
        pool, at, i = [None] * count, 10, 1
        while i < count:
            tag = data[at]
            if tag == 1:
                length = struct.unpack_from('>H', data, at + 1)[0]
                pool[i] = (1, data[at + 3:at + 3 + length].decode('utf-8', 'replace'))
                at += 3 + length
            else:
                size = SIZES[tag]
                pool[i] = (tag, data[at + 1:at + 1 + size])
                at += 1 + size
            i += 2 if tag in (5, 6) else 1
        self._pool = pool
        _, this, parent, interfaces = struct.unpack_from('>HHHH', data, at)
        at += 8
        self.name = self._class(this)
        self.super = self._class(parent) if parent else None
        self.interfaces = [self._class(struct.unpack_from('>H', data, at + 2 * k)[0]) for k in range(interfaces)]
        at += 2 * interfaces
        self.fields, at = self._members(data, at)
        self.methods, at = self._members(data, at)

    def _utf8(self, index):
        return self._pool[index][1]

    def _class(self, index):
        return self._utf8(struct.unpack('>H', self._pool[index][1])[0])

    def _members(self, data, at):
        count = struct.unpack_from('>H', data, at)[0]
        at += 2
        members = set()
        for _ in range(count):
            _, name, descriptor, attributes = struct.unpack_from('>HHHH', data, at)
            at += 8
            members.add((self._utf8(name), self._utf8(descriptor)))
            for _ in range(attributes):
                at += 6 + struct.unpack_from('>I', data, at + 2)[0]
        return members, at

    def references(self):
        """(kind, class, name, descriptor) of every field and method the code refers to."""
        for entry in self._pool:
            if entry is None or entry[0] not in REFS:
                continue
            owner, name_and_type = struct.unpack('>HH', entry[1])
            name, descriptor = struct.unpack('>HH', self._pool[name_and_type][1])
            yield REFS[entry[0]], self._class(owner), self._utf8(name), self._utf8(descriptor)
